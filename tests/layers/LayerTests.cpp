// The layers of the tree and what each may include and link. Dependencies point one way (app ->
// game -> rules and engine -> libraries); only the SDL backend and the tools' picture seam see
// SDL. Every source file's includes are read and each one is held to the rules of its folder, so
// a wrong include fails here even where the compiler would find the header; the build's own list
// of what each target links is held to the same rule for SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TESSERA_SOURCE_DIR;

// A folder's layer: the first entry whose folder holds the file names it.
struct Folder {
    const char* path;  // below the source tree
    const char* layer;
};
const Folder kFolders[] = {
    {"src/engine/platform/sdl", "engine_sdl"},
    {"src/engine/platform/headless", "engine_headless"},
    {"src/engine/platform/web", "engine_web"},
    {"src/engine", "engine"},
    {"src/rules", "rules"},
    {"src/core", "game"},
    {"src/board", "game"},
    {"src/scene", "game"},
    {"src/data", "game"},
    {"src/ui", "game"},
    {"src/services", "game"},
    {"src/app", "app"},
    // The tools' seam to the drawing libraries: fonts, scaling, blending and PNG files.
    {"tools/common", "tool_pictures"},
    {"tools", "tool"},
};

// What each layer may include: layers, and single headers where a layer may see only a part of
// another. "sdl" and "emscripten" stand for those libraries' headers.
struct Allowed {
    std::set<std::string> layers;
    std::set<std::string> headers;
};
const std::map<std::string, Allowed> kAllowed = {
    {"engine", {{"engine"}, {}}},
    {"engine_headless", {{"engine", "engine_headless"}, {}}},
    {"engine_sdl", {{"engine", "engine_sdl", "sdl"}, {}}},
    {"engine_web", {{"engine", "engine_sdl", "engine_web", "sdl", "emscripten"}, {}}},
    // The rules are plain data: the engine's random source and math, nothing else of it.
    {"rules", {{"rules"}, {"src/engine/core/Random.h", "src/engine/core/Math.h"}}},
    {"game", {{"game", "rules", "engine"}, {}}},
    {"app",
     {{"app", "game", "rules", "engine", "engine_headless", "engine_sdl", "engine_web"}, {}}},
    {"tool_pictures", {{"tool_pictures", "sdl"}, {}}},
    {"tool", {{"tool", "tool_pictures", "game", "rules", "engine"}, {}}},
};

std::string LayerOf(const fs::path& relative) {
    const std::string path = relative.generic_string();
    for (const Folder& folder : kFolders) {
        const std::string prefix = std::string(folder.path) + "/";
        if (path.starts_with(prefix)) return folder.layer;
    }
    return {};
}

struct Include {
    int line;
    std::string text;  // as written, without the brackets or quotes
    bool angled;
};

// The name of an #include line, as written, and whether it is in angle brackets.
std::optional<Include> ParseInclude(std::string_view text, int line) {
    auto skipSpace = [&] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
    };
    skipSpace();
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    skipSpace();
    if (!text.starts_with("include")) return std::nullopt;
    text.remove_prefix(7);
    skipSpace();
    if (text.empty() || (text.front() != '<' && text.front() != '"')) return std::nullopt;
    const bool angled = text.front() == '<';
    const size_t end = text.find(angled ? '>' : '"', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Include{line, std::string(text.substr(1, end - 1)), angled};
}

std::vector<Include> IncludesOf(const fs::path& file) {
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (std::optional<Include> include = ParseInclude(text, line)) found.push_back(*include);
    }
    return found;
}

// The layer an include reaches, with the header it names below the source tree; nothing for a
// header of the standard library or of a library every layer may use.
struct Target {
    std::string layer;
    std::string header;
};
std::optional<Target> Resolve(const fs::path& includer, const Include& include) {
    if (include.angled) {
        if (include.text.starts_with("SDL")) return Target{"sdl", include.text};
        if (include.text.starts_with("emscripten")) return Target{"emscripten", include.text};
        return std::nullopt;
    }
    // A quoted name is looked up next to the file first, then from src/ as the build does.
    fs::path found = (includer.parent_path() / include.text).lexically_normal();
    if (!fs::exists(found)) found = (kSource / "src" / include.text).lexically_normal();
    const fs::path relative = found.lexically_relative(kSource);
    return Target{LayerOf(relative), relative.generic_string()};
}

// "file:line includes X (layer)" for each of `includes` (those of `file`) that the file's layer
// does not allow.
std::vector<std::string> Violations(const fs::path& file, const std::vector<Include>& includes) {
    const fs::path relative = file.lexically_relative(kSource);
    std::vector<std::string> found;
    const auto allowed = kAllowed.find(LayerOf(relative));
    if (allowed == kAllowed.end()) return found;
    for (const Include& include : includes) {
        const std::optional<Target> target = Resolve(file, include);
        if (!target || allowed->second.layers.contains(target->layer) ||
            allowed->second.headers.contains(target->header))
            continue;
        found.push_back(relative.generic_string() + ":" + std::to_string(include.line) +
                        " includes " + include.text + " (" +
                        (target->layer.empty() ? "outside every layer" : target->layer) + ")");
    }
    return found;
}

TEST(LayerIncludes, EveryIncludeKeepsToTheRulesOfItsLayer) {
    std::vector<std::string> violations;
    size_t files = 0;
    for (const char* root : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / root)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            ++files;
            for (std::string& v : Violations(path, IncludesOf(path)))
                violations.push_back(std::move(v));
        }
    }
    EXPECT_GT(files, 100u);
    std::string report;
    for (const std::string& v : violations) report += "  " + v + "\n";
    EXPECT_TRUE(violations.empty()) << "includes across the layers' rules:\n" << report;
}

// The check itself, on a table of includes it must refuse and ones it must let through.
TEST(LayerIncludes, RefusesWhatEachLayerMustNotSee) {
    struct Case {
        const char* file;
        const char* include;
        bool angled;
        bool refused;
    };
    const Case cases[] = {
        {"src/engine/core/A.cpp", "board/Tile.h", false, true},
        {"src/engine/core/A.cpp", "engine/platform/headless/NullRenderer.h", false, true},
        {"src/engine/render/A.cpp", "SDL.h", true, true},
        {"src/engine/render/A.cpp", "SDL2/SDL.h", true, true},
        {"src/engine/render/A.cpp", "engine/core/Log.h", false, false},
        {"src/engine/platform/sdl/A.cpp", "SDL_ttf.h", true, false},
        {"src/rules/A.cpp", "engine/core/Random.h", false, false},
        {"src/rules/A.cpp", "engine/core/Log.h", false, true},
        {"src/rules/A.cpp", "../board/Tile.h", false, true},
        {"src/board/A.cpp", "rules/Tray.h", false, false},
        {"src/board/A.cpp", "app/Driver.h", false, true},
        {"src/board/A.cpp", "engine/platform/sdl/SdlText.h", false, true},
        {"src/app/A.cpp", "engine/platform/sdl/SdlText.h", false, false},
        {"src/app/A.cpp", "SDL.h", true, true},
        {"tools/thememaker/A.cpp", "SDL_image.h", true, true},
        {"tools/emojicheck/A.cpp", "SDL_ttf.h", true, true},
        {"tools/iconmaker/A.cpp", "SDL.h", true, true},
        {"tools/iconmaker/A.cpp", "../common/Font.h", false, false},
        {"tools/common/A.cpp", "SDL_image.h", true, false},
        {"tools/common/A.cpp", "board/TileLook.h", false, true},
        {"tools/thememaker/A.cpp", "vector", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        EXPECT_EQ(!Violations(kSource / c.file, {{1, c.include, c.angled}}).empty(), c.refused);
    }
}

// The build's list, written when it is configured: each target and the libraries it names.
TEST(LayerLinks, OnlyTheSdlBackendAndTheToolsPictureSeamLinkSdl) {
    std::ifstream in(TESSERA_LINKS_FILE);
    ASSERT_TRUE(in) << "cannot read " << TESSERA_LINKS_FILE;
    std::set<std::string> linkingSdl;
    size_t targets = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        ++targets;
        std::istringstream links(line.substr(colon + 1));
        for (std::string link; std::getline(links, link, ';');) {
            if (link.find("SDL2") != std::string::npos) linkingSdl.insert(line.substr(0, colon));
        }
    }
    EXPECT_GT(targets, 20u);
    EXPECT_EQ(linkingSdl, (std::set<std::string>{"engine_sdl", "tessera_tool_pictures"}));
}

}  // namespace
