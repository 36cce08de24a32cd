#pragma once
// 16-bit mono WAV files of a chosen length, written into a test's folder: silent, or in steps
// of a level that tell where in the file a sound was heard.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempDir.h"

namespace engine::testing_support {

// Writes `relative` in `dir` as `seconds` at `rate` frames per second, each frame
// `sample(frame)`.
inline std::filesystem::path WriteWav(const test::TempDir& dir,
                                      const std::filesystem::path& relative, double seconds,
                                      uint32_t rate,
                                      const std::function<int16_t(uint32_t)>& sample) {
    const auto file = dir.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    const uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](uint32_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>((v >> 8) & 0xFF));
    };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    for (uint32_t frame = 0; frame < frames; ++frame) u16(static_cast<uint16_t>(sample(frame)));
    return file;
}

inline std::filesystem::path SilentWav(const test::TempDir& dir,
                                       const std::filesystem::path& relative, double seconds,
                                       uint32_t rate = 1000) {
    return WriteWav(dir, relative, seconds, rate, [](uint32_t) { return int16_t{0}; });
}

// A constant level that steps up every `step` seconds: 1000 in the first step, 2000 in the
// second, and so on.
inline int StepLevel(double seconds, double step) {
    return (static_cast<int>(seconds / step) + 1) * 1000;
}
inline std::filesystem::path StepsWav(const test::TempDir& dir,
                                      const std::filesystem::path& relative, double seconds,
                                      double step, uint32_t rate) {
    return WriteWav(dir, relative, seconds, rate, [=](uint32_t frame) {
        return static_cast<int16_t>(StepLevel(static_cast<double>(frame) / rate, step));
    });
}

}  // namespace engine::testing_support
