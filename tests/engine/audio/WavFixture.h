#pragma once
// Test helpers: a scratch folder removed on destruction, and silent 16-bit mono WAV files of a
// chosen length written into it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing_support {

class ScratchDir {
  public:
    ScratchDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("tessera-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `relative` as `seconds` of silence at `rate` frames per second.
    std::filesystem::path SilentWav(const std::filesystem::path& relative, double seconds,
                                    uint32_t rate = 1000) const {
        const auto file = path_ / relative;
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

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing_support
