/*
 * Parses a WAV file by walking its chunks, without loading the sample data until it is asked for.
 * ReadHeader checks the format chunk and notes where the samples start and how many whole frames
 * are present. ReadPcm16 calls it first, then reopens the file, jumps to that offset and decodes
 * the samples. Failures come back as nullopt with a reason in `error`.
 */
#include "engine/audio/WavFile.h"

#include <array>
#include <fstream>

namespace engine {

namespace {

// Builds a little-endian number from its highest byte down, whatever the machine's byte order:
// bytes 10 27 (hex) give 0x2710, or 10000. `bytes` must be at most 4 to fit the result.
uint32_t Le(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

constexpr uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

std::optional<WavFile> WavFile::ReadHeader(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    int blockAlign = 0;
    uint64_t offset = 12;
    // Walk the chunks: "fmt " must come before "data"; anything else (LIST, fact, ...) is skipped.
    while (offset + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const std::string tag(head.begin(), head.begin() + 4);
        const uint64_t size = Le(head.data() + 4, 4);
        const uint64_t body = offset + 8;
        if (tag == "fmt ") {
            std::array<unsigned char, 40> fmt{};
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            // Reads no more than the buffer holds; with a shorter chunk the remaining bytes stay
            // zero.
            const auto want = static_cast<std::streamsize>(std::min<uint64_t>(size, fmt.size()));
            if (!in.read(reinterpret_cast<char*>(fmt.data()), want)) break;
            uint32_t format = Le(fmt.data(), 2);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, at byte 24, which exists only when the chunk has the full 40
            // bytes.
            if (format == kExtensible && size >= 40) format = Le(fmt.data() + 24, 2);
            wav.channels = static_cast<int>(Le(fmt.data() + 2, 2));
            wav.frequency = static_cast<int>(Le(fmt.data() + 4, 4));
            blockAlign = static_cast<int>(Le(fmt.data() + 12, 2));
            wav.bitsPerSample = static_cast<int>(Le(fmt.data() + 14, 2));
            wav.isFloat = format == kFloat;
            const bool knownBits = wav.isFloat
                                       ? (wav.bitsPerSample == 32 || wav.bitsPerSample == 64)
                                       : (wav.bitsPerSample == 8 || wav.bitsPerSample == 16 ||
                                          wav.bitsPerSample == 24 || wav.bitsPerSample == 32);
            if ((format != kPcm && format != kFloat) || !knownBits) {
                error = "unsupported sample format";
                return std::nullopt;
            }
            // A frequency too large for int has turned negative and is refused here. Matching the
            // block size (16-bit stereo: 2 * 16 / 8 = 4) also guarantees that the division by
            // blockAlign below is never by zero.
            if (wav.channels < 1 || wav.channels > 8 || wav.frequency <= 0 ||
                blockAlign != wav.channels * wav.bitsPerSample / 8) {
                error = "inconsistent format chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            wav.dataOffset = body;
            // The loop condition ensures body <= fileSize, so the subtraction cannot wrap. With
            // 1002 bytes left and 4 per frame, 250 frames count and the last 2 bytes are ignored.
            wav.frames = std::min(size, fileSize - body) / static_cast<uint64_t>(blockAlign);
            return wav;
        }
        // A chunk of 5 bytes occupies 6. The 64-bit offset cannot wrap on a huge declared size; it
        // just ends the loop.
        offset = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // Reached at the end of the file and also when a chunk read fails part way.
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<std::vector<int16_t>> WavFile::ReadPcm16(const std::filesystem::path& path,
                                                       std::string& error) {
    const std::optional<WavFile> wav = ReadHeader(path, error);
    if (!wav) return std::nullopt;
    if (wav->isFloat || wav->bitsPerSample != 16) {
        error = "not 16-bit PCM";
        return std::nullopt;
    }
    const uint64_t count = wav->frames * static_cast<uint64_t>(wav->channels);
    std::vector<unsigned char> bytes(count * 2);
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(wav->dataOffset));
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        error = "short read";
        return std::nullopt;
    }
    std::vector<int16_t> samples(count);
    for (uint64_t i = 0; i < count; ++i) {
        // The cast restores the sign: bytes FE FF (hex) read as 65534 and become -2.
        samples[i] = static_cast<int16_t>(Le(bytes.data() + 2 * i, 2));
    }
    return samples;
}

}  // namespace engine
