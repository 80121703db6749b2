/*
 * Turns text descriptions into mono float samples and packs samples into 16-bit WAV bytes. Both
 * synthesizers split the text with Lines, read settings through Options and Opt, and mix by adding
 * notes into one buffer with AddNote. SynthesizeSound collects its notes first because they decide
 * the length; SynthesizeTrack fixes the length first and wraps whatever runs past the end back to
 * the start, so the result loops. Limiting comes last, after all mixing. Random generators are
 * seeded with constants or from the text, so the same description gives the same samples again,
 * and malformed text throws std::runtime_error.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

#include "Util.h"

namespace assetbuild {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

enum class Wave { Sine, Tri, Square, Saw, Noise };

Wave ParseWave(const std::string& s) {
    if (s == "sine") return Wave::Sine;
    if (s == "tri") return Wave::Tri;
    if (s == "square") return Wave::Square;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave: " + s);
}

double Osc(Wave w, double phase) {  // phase in cycles
    // Only the fraction of the cycle counts, so the phase may grow without bound and may be
    // negative.
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTau * p);
        // Starts at +1, falls to -1 at half a cycle and climbs back.
        case Wave::Tri: return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return (2.0 * p - 1.0) * 0.7;
        // Noise has no phase; AddNote draws it from the random generator and doesn't come here for
        // it.
        case Wave::Noise: return 0;
    }
    return 0;
}

double Number(const std::string& s) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole word has to be consumed, so "12x" is refused instead of being read as 12.
    if (s.empty() || *end) throw std::runtime_error("not a number: " + s);
    return v;
}

// key value pairs after the leading words of a line
std::map<std::string, std::vector<std::string>> Options(const std::vector<std::string>& words, size_t from,
                                                        std::initializer_list<const char*> allowed) {
    std::map<std::string, std::vector<std::string>> opts;
    std::string key;
    for (size_t i = from; i < words.size(); ++i) {
        // The first character alone decides between key and value, so "pattern 1 3 5" gathers
        // three values under one key. A key can't start with a digit, a minus or a dot.
        bool isNumber = !words[i].empty() && (std::isdigit(static_cast<unsigned char>(words[i][0])) ||
                                              words[i][0] == '-' || words[i][0] == '.');
        if (!isNumber) {
            key = words[i];
            // Creates the entry even before a value arrives, so that a key with nothing after it
            // is caught by the check below.
            opts[key];
        } else {
            if (key.empty()) throw std::runtime_error("value without a key: " + words[i]);
            opts[key].push_back(words[i]);
        }
    }
    for (const auto& [k, values] : opts) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
            throw std::runtime_error("unknown setting: " + k);
        if (values.empty()) throw std::runtime_error("setting without a value: " + k);
    }
    return opts;
}

// Reads only the first value. Since Options appends to a repeated key, "vol 0.2 vol 0.5" yields
// 0.2.
double Opt(const std::map<std::string, std::vector<std::string>>& o, const std::string& k, double def) {
    auto it = o.find(k);
    return it == o.end() || it->second.empty() ? def : Number(it->second[0]);
}

std::vector<std::vector<std::string>> Lines(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // A comment may start anywhere in a line. Lines left without words are dropped, so callers
        // can read words[0] without a check.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::vector<std::string> words;
        std::string w;
        while (ls >> w) words.push_back(w);
        if (!words.empty()) lines.push_back(words);
    }
    return lines;
}

// One enveloped note added into a buffer; indices wrap when the buffer is a loop.
struct Note {
    // SynthesizeTrack fills this struct by position, so reordering or inserting fields silently
    // changes its notes. Frequencies are in Hz and times in seconds; release comes on top of
    // duration, while attack lies within the note's time from its start.
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440;
    double start = 0, duration = 0.1, volume = 0.5, attack = 0.005, release = 0.05;
    double vibRate = 0, vibDepth = 0;  // depth in semitones
    double cutoff = 0;                 // noise: one-pole low-pass
};

void AddNote(std::vector<float>& buf, const Note& n, bool wrap, std::mt19937& rng) {
    const int total = static_cast<int>((n.duration + n.release) * kSampleRate);
    const int begin = static_cast<int>(n.start * kSampleRate);
    std::uniform_real_distribution<double> uni(-1.0, 1.0);
    double phase = 0, lp = 0;
    // Smoothing factor of the low-pass filter; without a cutoff it is 1, which passes the noise
    // unchanged.
    double alpha = n.cutoff > 0 ? 1.0 - std::exp(-kTau * n.cutoff / kSampleRate) : 1.0;
    for (int i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env;
        // An attack of zero never divides, because t < 0 is false from the first sample on. In the
        // release an exponential decay is multiplied by a straight ramp that reaches exactly zero
        // at the end, avoiding a click; halfway through, the level is about 0.08 * 0.5 = 0.04.
        if (t < n.attack) env = t / n.attack;
        else if (t < n.duration) env = 1.0;
        else env = std::exp(-5.0 * (t - n.duration) / std::max(n.release, 1e-4)) * (1.0 - (t - n.duration) / std::max(n.release, 1e-4));
        if (env <= 0) continue;
        // The glide runs over the duration and then holds f1 through the release. It moves by
        // equal ratios, which is even in pitch: from 200 to 800 Hz it passes 400 Hz halfway.
        double k = n.duration > 0 ? std::min(t / n.duration, 1.0) : 1.0;
        double f = n.f0 * std::pow(n.f1 / n.f0, k);
        // A depth of 0.3 semitones swings the frequency by about 1.7 percent either way.
        if (n.vibRate > 0) f *= std::pow(2.0, n.vibDepth / 12.0 * std::sin(kTau * n.vibRate * t));
        double v;
        if (n.wave == Wave::Noise) {
            lp += alpha * (uni(rng) - lp);
            // A low cutoff removes most of the noise's energy, so the gain makes up for it: 2 at a
            // cutoff of 3000, and the cap of 3 from 750 downwards.
            v = lp * (n.cutoff > 0 ? std::min(3.0, std::sqrt(3000.0 / n.cutoff) + 1.0) : 1.0);
        } else {
            // The phase is summed step by step rather than computed as f * t, which would make the
            // wave jump whenever glide or vibrato changes f.
            phase += f / kSampleRate;
            v = Osc(n.wave, phase);
        }
        long idx = begin + i;
        // In a loop a tail past the end lands at the start: index 103 in a buffer of 100 goes to
        // 3. Otherwise the note is cut at the end of the buffer.
        if (wrap) idx %= static_cast<long>(buf.size());
        else if (idx >= static_cast<long>(buf.size())) break;
        buf[static_cast<size_t>(idx)] += static_cast<float>(v * env * n.volume);
    }
}

void SoftLimit(std::vector<float>& buf) {
    // Maps 1.0 to 1.0 and bends louder peaks instead of cutting them: 2.0 becomes about 1.22.
    // Results can thus still exceed 1, which is why EncodeWav clamps. Quiet samples are raised by
    // about 1.37.
    for (float& s : buf) s = static_cast<float>(std::tanh(s * 1.1) / std::tanh(1.1));
}

void RemoveDc(std::vector<float>& buf) {
    double sum = 0;
    for (float s : buf) sum += s;
    // The max keeps an empty buffer from dividing by zero.
    float mean = static_cast<float>(sum / std::max<size_t>(buf.size(), 1));
    for (float& s : buf) s -= mean;
}

// A small Schroeder reverb run twice around the loop so its state at the loop point carries over.
void LoopReverb(std::vector<float>& buf, double mix) {
    if (mix <= 0 || buf.empty()) return;
    const int combs[] = {1557, 1617, 1491, 1422};
    const int allpasses[] = {225, 556};
    std::vector<float> wet(buf.size(), 0.0f);
    // The four combs run side by side on the dry signal, each repeating it after its own length
    // with every echo at 0.82 of the one before.
    for (int len : combs) {
        std::vector<float> line(static_cast<size_t>(len), 0.0f);
        size_t p = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < buf.size(); ++i) {
                float out = line[p];
                line[p] = buf[i] + out * 0.82f;
                p = (p + 1) % line.size();
                // The first pass only fills the delay line with the loop's tail; the second is
                // recorded. The factor averages the four combs.
                if (pass == 1) wet[i] += out * 0.25f;
            }
    }
    // These run one after another, each fed with the output of the previous one.
    for (int len : allpasses) {
        std::vector<float> line(static_cast<size_t>(len), 0.0f);
        std::vector<float> out(buf.size());
        size_t p = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < wet.size(); ++i) {
                float d = line[p];
                float in = wet[i];
                line[p] = in + d * 0.5f;
                p = (p + 1) % line.size();
                if (pass == 1) out[i] = d - in * 0.5f;
            }
        // Replaced only after both passes, since the second pass has to read the same input as the
        // first.
        wet = out;
    }
    // The dry part drops half as fast as the wet part rises: a mix of 0.4 gives 0.8 dry plus 0.4
    // wet.
    for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<float>(buf[i] * (1 - mix * 0.5) + wet[i] * mix);
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::vector<int> ScaleSteps(const std::string& mode) {
    if (mode == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (mode == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    // Every mode must have seven entries, because degreeNote divides by 7 and indexes with the
    // remainder. The five-note scale is filled up with the first two notes of the next octave, so
    // degrees 6 and 8 both give root + 12.
    if (mode == "pentatonic") return {0, 2, 4, 7, 9, 12, 14};
    throw std::runtime_error("unknown mode: " + mode);
}

}  // namespace

std::vector<float> SynthesizeSound(std::string_view description) {
    std::vector<Note> notes;
    bool loop = false;
    double fixedLength = 0;
    for (const auto& words : Lines(description)) {
        if (words[0] == "loop") { loop = true; continue; }
        if (words[0] == "length") {
            if (words.size() != 2) throw std::runtime_error("length needs seconds");
            fixedLength = Number(words[1]);
            continue;
        }
        if (words.size() < 2) throw std::runtime_error("voice needs a wave and a frequency");
        Note n;
        n.wave = ParseWave(words[0]);
        auto arrow = words[1].find("->");
        // "880->440" glides from 880 to 440. Without an arrow, find returns npos, substr takes the
        // whole word and f1 equals f0.
        n.f0 = Number(words[1].substr(0, arrow));
        n.f1 = arrow == std::string::npos ? n.f0 : Number(words[1].substr(arrow + 2));
        auto o = Options(words, 2, {"at", "for", "vol", "attack", "release", "vib", "depth", "cutoff", "repeat", "every"});
        n.start = Opt(o, "at", 0);
        n.duration = Opt(o, "for", 0.1);
        n.volume = Opt(o, "vol", 0.5);
        n.attack = Opt(o, "attack", 0.004);
        n.release = Opt(o, "release", 0.05);
        n.vibRate = Opt(o, "vib", 0);
        n.vibDepth = Opt(o, "depth", 0.3);
        // For noise the frequency word is the filter cutoff, so "noise 800" means noise low-passed
        // at 800 Hz.
        n.cutoff = n.wave == Wave::Noise ? n.f0 : Opt(o, "cutoff", 0);
        int repeat = static_cast<int>(Opt(o, "repeat", 1));
        // By default each repeat begins when the previous one has fully faded: "for 0.1 release
        // 0.05 repeat 3" starts at 0, 0.15 and 0.3 seconds.
        double every = Opt(o, "every", n.duration + n.release);
        for (int r = 0; r < repeat; ++r) {
            Note c = n;
            c.start += r * every;
            notes.push_back(c);
        }
    }
    if (notes.empty()) throw std::runtime_error("a sound needs at least one voice");
    double length = 0;
    // A loop doesn't count the release, since AddNote folds that tail back onto the start; a
    // one-shot needs room for it.
    for (const Note& n : notes) length = std::max(length, loop ? n.start + n.duration : n.start + n.duration + n.release);
    if (fixedLength > 0) length = fixedLength;
    // The extra sample also keeps the buffer from being empty, which the modulo in AddNote relies
    // on.
    std::vector<float> buf(static_cast<size_t>(std::ceil(length * kSampleRate)) + 1, 0.0f);
    // All voices share this generator, so adding or lengthening a noise voice changes the noise of
    // those after it.
    std::mt19937 rng(12345);
    for (const Note& n : notes) AddNote(buf, n, loop, rng);
    // Loops only: shifting a one-shot would lift its silent start and end off zero and make them
    // click.
    if (loop) RemoveDc(buf);
    SoftLimit(buf);
    return buf;
}

std::vector<float> SynthesizeTrack(std::string_view description) {
    double bpm = 80, bars = 0, length = 0, mix = 0;
    int root = 60;
    std::string mode = "major";
    std::vector<int> progression{1};
    // Layers are set aside until all lines are read, so tempo, key and progression may also stand
    // below them.
    std::vector<std::vector<std::string>> layers;
    for (const auto& words : Lines(description)) {
        const std::string& w = words[0];
        auto need = [&](size_t n) {
            // n counts the keyword too, so need(2) asks for one value.
            if (words.size() < n) throw std::runtime_error("too few values for " + w);
        };
        if (w == "bpm") { need(2); bpm = Number(words[1]); }
        else if (w == "bars") { need(2); bars = Number(words[1]); }
        else if (w == "length") { need(2); length = Number(words[1]); }
        else if (w == "key") { need(3); root = static_cast<int>(Number(words[1])); mode = words[2]; }
        else if (w == "reverb") { need(2); mix = Number(words[1]); }
        else if (w == "progression") {
            progression.clear();
            for (size_t i = 1; i < words.size(); ++i) progression.push_back(static_cast<int>(Number(words[i])));
        } else layers.push_back(words);
    }
    const double beat = 60.0 / bpm;
    // Bars win over an explicit length, at four beats each: 8 bars at 80 bpm are 8 * 4 * 0.75 = 24
    // seconds.
    if (bars > 0) length = bars * 4 * beat;
    if (length <= 0) throw std::runtime_error("a track needs bars or length");
    const std::vector<int> steps = ScaleSteps(mode);
    auto degreeNote = [&](int degree) {  // degree counted from 1 within the scale, any octave
        int d = degree - 1;
        // Rounds down for degrees below 1, where plain division would round towards zero. Degree 0
        // gives d = -1, octave -1 and index 6, which in major is root - 12 + 11, the note just
        // below the root.
        int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
        int idx = d - oct * 7;
        return root + 12 * oct + steps[static_cast<size_t>(idx)];
    };
    auto chordTones = [&](int bar) {
        int deg = progression[static_cast<size_t>(bar) % progression.size()];
        // Every second scale degree makes a triad: degree 1 in major on root 60 gives 60, 64 and
        // 67.
        return std::vector<int>{degreeNote(deg), degreeNote(deg + 2), degreeNote(deg + 4)};
    };
    std::vector<float> buf(static_cast<size_t>(length * kSampleRate), 0.0f);
    const int barCount = static_cast<int>(std::round(length / (4 * beat)));
    // Shared by the noise layers, so two of them don't repeat the same samples. The other layers
    // get their own generator from their seed, so editing one leaves the random choices of the
    // rest alone.
    std::mt19937 noiseRng(99);
    for (const auto& words : layers) {
        const std::string& kind = words[0];
        size_t optFrom = 1;
        Wave wave = Wave::Sine;
        if (kind == "pad" || kind == "bass" || kind == "arp" || kind == "melody" || kind == "bell") {
            if (words.size() < 2) throw std::runtime_error(kind + " needs a wave");
            wave = ParseWave(words[1]);
            // These kinds carry a wave name before their settings; the others have settings right
            // after the kind.
            optFrom = 2;
        }
        auto o = Options(words, optFrom, {"vol", "pattern", "rate", "seed", "density", "cutoff", "swell", "depth"});
        double vol = Opt(o, "vol", 0.2);
        std::mt19937 rng(static_cast<unsigned>(Opt(o, "seed", 1)));
        std::uniform_real_distribution<double> uni(0.0, 1.0);
        if (kind == "pad") {
            for (int b = 0; b < barCount; ++b)
                for (int tone : chordTones(b)) {
                    // The volume is split over the three chord tones. The release of 1.5 beats
                    // overlaps the next chord, and that of the last bar wraps into the first.
                    Note n{wave, Midi(tone), Midi(tone), b * 4 * beat, 4 * beat, vol / 3, 0.8 * beat, 1.5 * beat, 0.2, 0.08};
                    AddNote(buf, n, true, rng);
                }
        } else if (kind == "bass") {
            for (int b = 0; b < barCount; ++b)
                for (int k = 0; k < 2; ++k) {
                    // The chord's root on the first beat and its fifth on the third, two octaves
                    // down.
                    int tone = chordTones(b)[k == 0 ? 0 : 2] - 24;
                    Note n{wave, Midi(tone), Midi(tone), (b * 4 + k * 2) * beat, 1.6 * beat, vol, 0.02, 0.4 * beat};
                    AddNote(buf, n, true, rng);
                }
        } else if (kind == "arp") {
            std::vector<int> pattern;
            if (auto it = o.find("pattern"); it != o.end())
                for (const auto& v : it->second) pattern.push_back(static_cast<int>(Number(v)));
            if (pattern.empty()) pattern = {1, 3, 5, 3};
            double rate = Opt(o, "rate", 2);
            // The rate is notes per beat, so 2 gives eight notes a bar; the pattern repeats as
            // needed and restarts with each bar.
            int perBar = static_cast<int>(4 * rate);
            for (int b = 0; b < barCount; ++b) {
                int deg = progression[static_cast<size_t>(b) % progression.size()];
                for (int s = 0; s < perBar; ++s) {
                    // Pattern numbers count from 1 at the chord's root, hence the - 1: on chord 4,
                    // pattern value 3 plays degree 6, an octave up.
                    int tone = degreeNote(deg + pattern[static_cast<size_t>(s) % pattern.size()] - 1) + 12;
                    Note n{wave, Midi(tone), Midi(tone), (b * 4 + s / rate) * beat, 0.35 * beat / rate * 2, vol, 0.01, 0.5 * beat};
                    AddNote(buf, n, true, rng);
                }
            }
        } else if (kind == "melody" || kind == "bell") {
            double density = Opt(o, "density", 0.5);
            // Declared outside the bar loop so the walk carries on from bar to bar.
            int degree = 5;
            for (int b = 0; b < barCount; ++b) {
                int chordDeg = progression[static_cast<size_t>(b) % progression.size()];
                for (int s = 0; s < 4; ++s) {
                    if (uni(rng) > density) continue;
                    // A calm walk: mostly steps, leaning to chord tones on the strong beats.
                    if (s % 2 == 0 && uni(rng) < 0.6) degree = chordDeg + 2 * static_cast<int>(uni(rng) * 3);
                    else degree += uni(rng) < 0.5 ? -1 : 1;
                    // Holds the walk within ten degrees; a jump to the top tone of chord 7 would
                    // be 11 and becomes 10.
                    degree = std::clamp(degree, 1, 10);
                    int tone = degreeNote(degree) + 12;
                    double dur = kind == "bell" ? 0.1 * beat : 0.8 * beat;
                    Note n{wave, Midi(tone), Midi(tone), (b * 4 + s) * beat, dur, vol, kind == "bell" ? 0.003 : 0.05,
                           kind == "bell" ? 1.8 * beat : 0.6 * beat, 5.0, kind == "bell" ? 0.0 : 0.1};
                    AddNote(buf, n, true, rng);
                    if (kind == "bell") {
                        Note h = n;
                        // 19 semitones up is almost exactly three times the frequency, a quiet
                        // overtone that gives the bell its ring.
                        h.f0 = h.f1 = Midi(tone + 19);
                        h.volume *= 0.25;
                        AddNote(buf, h, true, rng);
                    }
                }
            }
        } else if (kind == "noise") {
            double cutoff = Opt(o, "cutoff", 800), swell = Opt(o, "swell", 8), depth = Opt(o, "depth", 0.5);
            // The swell's period divides the loop so it lines up at the loop point.
            double cycles = std::max(1.0, std::round(length / swell));
            std::uniform_real_distribution<double> n1(-1.0, 1.0);
            // The noise is stored first so that both filter passes see identical samples. The
            // first pass brings lp1 and lp2 to their state at the end of the loop, and the second
            // starts from there, leaving no step at the loop point.
            std::vector<float> raw(buf.size());
            for (float& s : raw) s = static_cast<float>(n1(noiseRng));
            double alpha = 1.0 - std::exp(-kTau * cutoff / kSampleRate), lp1 = 0, lp2 = 0;
            for (int pass = 0; pass < 2; ++pass)
                for (size_t i = 0; i < raw.size(); ++i) {
                    lp1 += alpha * (raw[i] - lp1);
                    lp2 += alpha * (lp1 - lp2);
                    if (pass == 1) {
                        double t = static_cast<double>(i) / kSampleRate;
                        // Swings between 1 - depth and 1, so a depth of 0.5 never falls below half
                        // volume.
                        double amp = 1.0 - depth * 0.5 * (1.0 + std::sin(kTau * cycles * t / length));
                        // Makes up for the level lost in filtering: a cutoff of 1000 doubles the
                        // signal.
                        buf[i] += static_cast<float>(lp2 * amp * vol * std::sqrt(4000.0 / cutoff));
                    }
                }
        } else if (kind == "drops" || kind == "birds" || kind == "waves") {
            double rate = Opt(o, "rate", 0.5);
            // The rate is events per second: 24 seconds at 0.5 give 12, spread at random over the
            // loop. Those near the end wrap round.
            int count = static_cast<int>(length * rate);
            for (int i = 0; i < count; ++i) {
                double at = uni(rng) * length;
                if (kind == "drops") {
                    double f = 600 + uni(rng) * 900;
                    AddNote(buf, Note{Wave::Sine, f, f * 2.2, at, 0.04, vol, 0.002, 0.06}, true, rng);
                } else if (kind == "birds") {
                    double f = 2200 + uni(rng) * 1500;
                    // The random part is 0, 1 or 2, so a call has two to four chirps, 0.11 seconds
                    // apart.
                    int chirps = 2 + static_cast<int>(uni(rng) * 3);
                    for (int c = 0; c < chirps; ++c)
                        AddNote(buf, Note{Wave::Sine, f, f * 1.35, at + c * 0.11, 0.06, vol, 0.005, 0.03, 30, 0.5}, true, rng);
                } else {
                    double f = 300 + uni(rng) * 300;
                    // For noise only the last field shapes the sound, as the cutoff; the long
                    // attack and release make the swell and ebb.
                    AddNote(buf, Note{Wave::Noise, f, f, at, 1.2, vol, 0.9, 1.8, 0, 0, f}, true, rng);
                }
            }
        } else {
            throw std::runtime_error("unknown layer: " + kind);
        }
    }
    // The reverb needs the complete mix, the offset has to go before the limiter so that peaks
    // bend evenly on both sides, and the limiter comes last to catch what the others add.
    LoopReverb(buf, mix);
    RemoveDc(buf);
    SoftLimit(buf);
    return buf;
}

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
    std::string out;
    // Bytes are written lowest first by hand, as WAV requires, whatever the byte order of the
    // host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { out.push_back(static_cast<char>(v & 0xff)); out.push_back(static_cast<char>(v >> 8)); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The size counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data header, then the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, followed by bytes per sample and bits per sample; all three must change
    // together if the sample format does.
    u32(static_cast<uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float s : samples) {
        // Clamping comes before the conversion, as a value above 1 would overflow 16 bits and flip
        // its sign. Full scale is 32767 both ways, so -32768 is not used.
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

}  // namespace assetbuild
