#pragma once
// A sound loaded by an audio backend. The clip is a small value naming the backend's copy of
// the samples, which lives as long as the backend; copy it freely.
#include <cstdint>
#include <string>

namespace engine {

struct AudioClip {
    uint32_t id = 0;    // the backend's key; 0 names nothing
    std::string name;   // file name without folder and extension ("music_bg")
    double length = 0;  // seconds
    int channels = 0;   // 1 mono, 2 stereo
    int frequency = 0;  // sample frames per second
};

}  // namespace engine
