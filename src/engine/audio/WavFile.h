#pragma once
// Reads RIFF/WAVE files: the format and length from the header, and 16-bit PCM samples.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavFile {
    int channels = 0;
    int frequency = 0;  // frames per second
    int bitsPerSample = 0;
    bool isFloat = false;  // IEEE float samples instead of integer PCM
    uint64_t frames = 0;  // whole frames in the data chunk (a truncated chunk counts what is there)
    uint64_t dataOffset = 0;

    double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0; }

    // The header of `path`; nullopt with the reason in `error` when it is not a WAV we can play.
    static std::optional<WavFile> ReadHeader(const std::filesystem::path& path, std::string& error);

    // Interleaved samples of a 16-bit PCM file; nullopt with the reason in `error` otherwise.
    static std::optional<std::vector<int16_t>> ReadPcm16(const std::filesystem::path& path,
                                                         std::string& error);
};

}  // namespace engine
