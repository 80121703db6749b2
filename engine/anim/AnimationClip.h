#pragma once
// A flip-book clip: frames shown one after another at a fixed rate, looping or holding the last.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

class AnimationClip {
public:
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float frameRate = 12;  // frames per second
    bool loop = true;

    // Seconds for one pass over the frames (0 when there is nothing to show).
    float length() const;
    // The frame shown `time` seconds into the clip: wraps when looping, else holds the last
    // frame (and the first for negative times). -1 when the clip has no frames.
    int FrameIndexAt(float time) const;
    std::shared_ptr<Sprite> FrameAt(float time) const;
};

}  // namespace engine
