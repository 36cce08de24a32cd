/*
 * Finds and loads sound files through the owned backend. LoadFolder first gathers the paths, then
 * sorts them, then loads them one by one, so the result does not depend on the order in which the
 * file system lists them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace engine {

namespace {

bool IsSoundFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lower-cased so that ".WAV" matches too; the unsigned char parameter keeps tolower defined
    // for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Log& log)
    : backend_(std::move(backend)), log_(log) {}

std::optional<AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file) {
    return backend_->LoadClip(file);
}

std::vector<AudioClip> AudioSystem::LoadFolder(const std::filesystem::path& folder) {
    std::vector<AudioClip> clips;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        log_.Warning("audio: no sound folder " + folder.string());
        return clips;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsSoundFile(it->path())) files.push_back(it->path());
    }
    // A listing that breaks off is not fatal: the files found before the error are still loaded.
    if (ec) log_.Warning("audio: cannot list all of " + folder.string() + ": " + ec.message());
    // The order also decides which duplicate wins: a/hit.wav is tried before b/hit.ogg.
    std::sort(files.begin(), files.end());
    std::set<std::string> names;
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        if (names.count(name) != 0) {
            log_.Warning("audio: duplicate clip name " + name + ", ignoring " + file.string());
            continue;
        }
        if (std::optional<AudioClip> clip = backend_->LoadClip(file)) {
            // Recorded only after a successful load, so an unreadable file does not block a later
            // one of the same name.
            names.insert(name);
            clips.push_back(std::move(*clip));
        }
    }
    return clips;
}

}  // namespace engine
