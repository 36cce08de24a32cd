#pragma once
// Writes 16-bit PCM mono RIFF/WAVE files at the synthesizer's rate.
#include <filesystem>
#include <vector>

namespace synth {

// Samples are clamped to -1..1 and rounded to 16 bits. False when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples);

}  // namespace synth
