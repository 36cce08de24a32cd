/*
 * Checks the sound files in the assets folder against a table of expected lengths and against
 * common limits for format, loudness and clicks. Every row of the table runs through both
 * parameterised tests: one reads the header and measures the samples, the other looks at the first
 * and last sample. A new sound is covered only once it has a row here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

const std::filesystem::path kSounds = std::filesystem::path(TESSERA_ASSETS_DIR) / "Sounds";

struct ClipCase {
    std::string name;
    // Both bounds are inclusive, in seconds.
    double minSeconds, maxSeconds;
};

const ClipCase kClips[] = {
    {"music_bg", 16, 32},     {"button-click", 0.05, 0.15}, {"move", 0.1, 0.4},
    {"Collect", 0.3, 1.0},    {"GameComplete", 0.8, 1.5},   {"GameOver", 0.8, 1.5},
    {"gift", 0.5, 1.5},       {"locked", 0.15, 0.4},        {"heartbeat", 0.4, 1.0},
    {"Collect-x2", 0.3, 1.0}, {"Collect-x5", 0.3, 1.0},     {"undo", 0.2, 0.6},
    {"shuffle", 0.3, 0.8},    {"hint", 0.3, 0.8},
};

// GoogleTest finds this by its name and argument type, and so prints the clip's name for a
// parameter instead of its raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

double Db(double amplitude) {
    // The floor keeps the logarithm away from zero: silence gives -180 dB rather than minus
    // infinity. An amplitude of 0.5 gives about -6 dB.
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

}  // namespace

class SynthClip : public testing::TestWithParam<ClipCase> {};

TEST_P(SynthClip, IsASoftValidWavOfItsIntendedLength) {
    const ClipCase& c = GetParam();
    const auto path = kSounds / (c.name + ".wav");
    std::string error;
    const auto wav = WavFile::ReadHeader(path, error);
    ASSERT_TRUE(wav) << path << ": " << error;
    EXPECT_EQ(wav->frequency, 44100);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
    EXPECT_GE(wav->length(), c.minSeconds);
    EXPECT_LE(wav->length(), c.maxSeconds);

    const auto samples = WavFile::ReadPcm16(path, error);
    ASSERT_TRUE(samples) << error;
    ASSERT_FALSE(samples->empty());
    double peak = 0, sumSquares = 0;
    for (int16_t s : *samples) {
        // Dividing by 32768 maps the lowest sample, -32768, to an amplitude of exactly 1.
        peak = std::max(peak, std::abs(s / 32768.0));
        sumSquares += (s / 32768.0) * (s / 32768.0);
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(samples->size()));
    // As amplitudes, the limits are about 0.89 for the peak, and 0.01 and 0.25 for the RMS level.
    EXPECT_LT(Db(peak), -1.0) << "peak too close to full scale";
    EXPECT_GT(Db(rms), -40.0) << "nearly silent";
    EXPECT_LT(Db(rms), -12.0) << "too loud";
}

TEST_P(SynthClip, EffectsStartAndEndAtRestAndTheMusicLoopHasNoJump) {
    const ClipCase& c = GetParam();
    std::string error;
    const auto samples = WavFile::ReadPcm16(kSounds / (c.name + ".wav"), error);
    ASSERT_TRUE(samples) << error;
    ASSERT_GT(samples->size(), 2u);
    const int first = samples->front(), last = samples->back();
    if (c.name != "music_bg") {
        // 64 of 32768 is about 0.2% of full scale, so an effect neither begins nor ends with an
        // audible step.
        EXPECT_LE(std::abs(first), 64);
        EXPECT_LE(std::abs(last), 64);
        return;
    }
    // Across the loop point the wave should step no further than it ever does inside the clip.
    int steepest = 0;
    for (size_t i = 1; i < samples->size(); ++i) {
        steepest = std::max(steepest, std::abs((*samples)[i] - (*samples)[i - 1]));
    }
    EXPECT_LE(std::abs(first - last), steepest);
    // A fixed limit as well, because one steep step inside the clip would let the check above pass
    // a large jump.
    EXPECT_LE(std::abs(first - last), 655) << "jump over 2% of full scale at the loop point";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SynthClip, testing::ValuesIn(kClips),
                         [](const testing::TestParamInfo<ClipCase>& param) {
                             std::string name = param.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "Collect-x2" becomes "Collect_x2".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
