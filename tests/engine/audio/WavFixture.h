#pragma once
// Silent 16-bit mono WAV files of a chosen length, written into a test's folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace engine::testing_support {

// Writes `relative` in `dir` as `seconds` of silence at `rate` frames per second.
inline std::filesystem::path SilentWav(const test::TempDir& dir,
                                       const std::filesystem::path& relative, double seconds,
                                       uint32_t rate = 1000) {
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
    out << std::string(dataBytes, '\0');
    return file;
}

}  // namespace engine::testing_support
