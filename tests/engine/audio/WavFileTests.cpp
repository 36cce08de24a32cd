/*
 * Tests WavFile on files assembled byte by byte, so that each header field can be set to a good or
 * a bad value. U16 and U32 encode numbers, Chunk and Fmt build the parts, Riff wraps them, and the
 * fixture writes the result to a temporary file for WavFile to read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/audio/WavFixture.h"

using namespace engine;

namespace {

std::string U32(uint32_t v) {
    // Lowest byte first, whatever the byte order of the machine: 22050 is 0x5622 and becomes 22 56
    // 00 00.
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}
std::string U16(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string Chunk(const std::string& tag, const std::string& body) {
    std::string out = tag + U32(static_cast<uint32_t>(body.size())) + body;
    // RIFF chunks start on even offsets. The padding byte is not counted in the size written
    // above.
    if (body.size() % 2) out.push_back('\0');
    return out;
}

std::string Fmt(uint32_t format, uint32_t channels, uint32_t rate, uint32_t bits) {
    // Bytes per frame: 2 channels of 16 bits give 4, and at 22050 frames a second 88200 bytes a
    // second.
    const uint32_t align = channels * bits / 8;
    return Chunk("fmt ", U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) +
                             U16(bits));
}

std::string Riff(const std::string& chunks) {
    // The size covers the "WAVE" tag, 4 bytes, and the chunks, but not "RIFF" or the size field
    // itself.
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

class WavFileTest : public testing::Test {
  protected:
    std::filesystem::path Write(const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned. Each call replaces the previous file.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    test::TempDir dir_;
    std::filesystem::path path_ = dir_.path() / "clip.wav";
};

}  // namespace

TEST_F(WavFileTest, ReadsFormatAndLengthPastOtherChunksAndOddPadding) {
    const std::string data(4 * 22050, '\0');  // half a second of 16-bit stereo at 22.05 kHz
    const auto path =
        Write(Riff(Chunk("LIST", "odd") + Fmt(1, 2, 22050, 16) + Chunk("data", data)));
    std::string error;
    const auto wav = WavFile::ReadHeader(path, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->frequency, 22050);
    // The 88200 data bytes at 4 bytes a frame make 22050 frames, which last 1.0 second at this
    // rate.
    EXPECT_EQ(wav->frames, 22050u);
    EXPECT_DOUBLE_EQ(wav->length(), 1.0);
}

TEST_F(WavFileTest, ReadsSixteenBitSamplesInOrder) {
    // Signed samples in two's complement: 0xFFFF reads as -1 and 0x8000 as -32768.
    const std::string data = U16(1) + U16(0xFFFF) + U16(0x8000) + U16(0x7FFF);
    const auto path = Write(Riff(Fmt(1, 1, 44100, 16) + Chunk("data", data)));
    std::string error;
    const auto samples = WavFile::ReadPcm16(path, error);
    ASSERT_TRUE(samples) << error;
    EXPECT_EQ(*samples, (std::vector<int16_t>{1, -1, -32768, 32767}));
}

TEST_F(WavFileTest, ATruncatedDataChunkCountsOnlyTheFramesPresent) {
    // The data header is written by hand because Chunk would store the true size. It promises 2000
    // bytes but 300 follow, which is 150 frames of 2 bytes.
    std::string file = Riff(Fmt(1, 1, 1000, 16) + "data" + U32(2000) + std::string(300, '\0'));
    const auto path = Write(file);
    std::string error;
    const auto wav = WavFile::ReadHeader(path, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->frames, 150u);
}

TEST_F(WavFileTest, RejectsWhatCannotBePlayedWithAReason) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "OggS" + std::string(40, '\0')},
        {"no format", Riff(Chunk("data", "abcd"))},
        {"no data", Riff(Fmt(1, 1, 44100, 16))},
        {"compressed", Riff(Fmt(2, 1, 44100, 16) + Chunk("data", "abcd"))},
        {"zero channels", Riff(Fmt(1, 0, 44100, 16) + Chunk("data", "abcd"))},
        {"zero rate", Riff(Fmt(1, 1, 0, 16) + Chunk("data", "abcd"))},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(WavFile::ReadHeader(Write(c.bytes), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(WavFile::ReadHeader(dir_.path() / "missing.wav", error));
}
