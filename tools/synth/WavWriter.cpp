/*
 * Turns a buffer of samples into a complete mono 16-bit PCM file in one pass. The header goes out
 * first, its sizes worked out from the sample count, so nothing is patched afterwards. Two Put
 * overloads do the output, one for numbers and one for tags.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "Signal.h"

namespace synth {

namespace {

// RIFF fields are little-endian whatever the host is.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void Put(std::ofstream& out, std::string_view tag) {
    out.write(tag.data(), static_cast<std::streamsize>(tag.size()));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    constexpr uint32_t kChannels = 1, kBytesPerSample = 2;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * kChannels * kBytesPerSample;
    Put(out, "RIFF");
    // Counts what follows this field: 36 header bytes plus the data. 10584 samples give 21168 data
    // bytes and 21204 here.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer PCM
    Put(out, kChannels, 2);
    Put(out, kRate, 4);
    Put(out, kRate * kChannels * kBytesPerSample, 4);
    Put(out, kChannels * kBytesPerSample, 2);
    Put(out, 8 * kBytesPerSample, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (double s : samples) {
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        // Going through int16_t keeps the two's complement pattern, so -1 is stored as FF FF.
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFFu, 2);
    }
    // Flushing first lets a late write error, such as a full disk, reach the result.
    return static_cast<bool>(out.flush());
}

}  // namespace synth
