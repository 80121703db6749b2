#pragma once
// A small synthesiser that turns text descriptions into clips.
//
// A sound effect is a list of voices, one per line:
//   <wave> <freq>[-><freq>] [at S] [for S] [vol V] [attack S] [release S] [vib HZ] [depth SEMITONES]
//                           [cutoff HZ] [repeat N every S]
// with wave one of sine, tri, square, saw, noise (noise: freq is the low-pass cutoff). "loop" on its
// own line makes the clip loop seamlessly (its tail wraps onto its start); "length S" fixes the
// clip's length.
//
// A track (music or ambience) is a list of layers over a loop of bars (music) or seconds:
//   bpm B | bars N | length S | key <midi root> <major|minor|dorian|pentatonic>
//   progression <degree>... | reverb MIX
//   pad|bass|arp|melody|bell <wave> [vol V] [pattern d...] [rate R] [seed S] [density D]
//   noise [vol V] [cutoff HZ] [swell SECONDS] [depth D]
//   drops|birds|waves [vol V] [rate PER_SECOND] [seed S]
// Everything wraps around the loop point, so the clip loops without a click.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetbuild {

constexpr int kSampleRate = 44100;

std::vector<float> SynthesizeSound(std::string_view description);  // throws on bad text
std::vector<float> SynthesizeTrack(std::string_view description);
std::string EncodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace assetbuild
