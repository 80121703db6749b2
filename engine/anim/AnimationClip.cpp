/*
 * Turns a time in seconds into a frame of the clip; FrameIndexAt makes the choice and FrameAt
 * looks it up.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

float AnimationClip::length() const {
    if (frames.empty() || !(frameRate > 0)) return 0;
    return static_cast<float>(frames.size()) / frameRate;
}

int AnimationClip::FrameIndexAt(float time) const {
    if (frames.empty()) return -1;
    const int count = static_cast<int>(frames.size());
    // The negated comparison also catches a NaN rate.
    if (!(frameRate > 0) || !std::isfinite(time)) return 0;
    // Work in whole frames in double so long-running loops keep their phase.
    double f = std::floor(static_cast<double>(time) * frameRate + 1e-6);
    if (loop) {
        double m = std::fmod(f, static_cast<double>(count));
        // fmod keeps the sign of f: with 4 frames, f = -1 stays -1, and adding 4 gives frame 3.
        if (m < 0) m += count;
        return static_cast<int>(m);
    }
    if (f < 0) return 0;
    return f >= count ? count - 1 : static_cast<int>(f);
}

std::shared_ptr<Sprite> AnimationClip::FrameAt(float time) const {
    int i = FrameIndexAt(time);
    return i < 0 ? nullptr : frames[static_cast<size_t>(i)];
}

}  // namespace engine
