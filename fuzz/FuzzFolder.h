#pragma once
// What the readers under fuzzing read from, made once for a whole run: a quiet log (a fuzzer
// runs millions of inputs), a fresh temporary folder as the assets folder, and a real preference
// store in it. A target empties the log's recent lines after each input, or the per-input leak
// check would take them for a leak.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"

namespace tessera::fuzz {

class FuzzFolder {
  public:
    static FuzzFolder& Get() {
        static FuzzFolder instance;
        return instance;
    }

    engine::Log log;

    engine::PrefStore& prefs() { return prefs_; }
    engine::Resources& resources() { return resources_; }
    // A folder of its own inside the run's folder (made when missing), for a reader's own store.
    std::filesystem::path Dir(const std::string& name) {
        std::filesystem::create_directories(dir_ / name);
        return dir_ / name;
    }
    // Writes `text` as the assets file `name`, for readers that take a resource name.
    void WriteAsset(const std::string& name, std::string_view text) {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }

  private:
    FuzzFolder() : dir_(MakeDir(log)), prefs_(dir_ / "prefs.sqlite", log), resources_(dir_, log) {}
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    static std::filesystem::path MakeDir(engine::Log& quiet) {
        quiet.SetEchoToStderr(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessera-fuzz-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    std::filesystem::path dir_;
    engine::PrefStore prefs_;
    engine::Resources resources_;
};

}  // namespace tessera::fuzz
