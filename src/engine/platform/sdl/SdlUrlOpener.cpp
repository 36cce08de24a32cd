/*
 * Passes a link through up to three steps (the address check, a PATH search on desktop Linux,
 * SDL's own call), and the first to fail logs a warning and returns false.
 */
#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// Android defines __linux__ too, so it has to be excluded by name.
constexpr bool kNeedsXdgOpen = true;
#else
constexpr bool kNeedsXdgOpen = false;
#endif

// An executable `name` in one of the folders of PATH.
bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry, as in "/usr/bin::/bin", would mean the current folder to a shell; here
        // it is skipped.
        if (folder.empty()) continue;
        const auto candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

bool SdlUrlOpener::OpensStoreLinks() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

bool SdlUrlOpener::Open(const std::string& url) {
    // A refused link returns without raising OnNoOpener, unlike the two failures below.
    if (!IsOpenable(url)) {
        log_.Warning("Url: refused to open '" + url + "'");
        return false;
    }
    if (kNeedsXdgOpen && !OnPath("xdg-open")) {
        log_.Warning("Url: no program to open " + url + " (xdg-open is not installed)");
        OnNoOpener.Raise(url);
        return false;
    }
    // Zero means the link was handed over, not that a page appeared.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.Warning("Url: cannot open " + url + ": " + SDL_GetError());
        OnNoOpener.Raise(url);
        return false;
    }
    log_.Info("Url: open " + url);
    return true;
}

}  // namespace engine
