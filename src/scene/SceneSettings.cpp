/*
 * Loads the authored values of the scene's components from the "scene" resource, starting from the
 * defaults in the settings structs. Load parses the text, then a SectionReader takes one top-level
 * object at a time and fills the matching struct, holding numbers to the range tables below and
 * logging what was adjusted or refused. The reader remembers the section names it was asked for,
 * so the check for unknown sections has to come after the last read. A missing resource or a root
 * that is not an object ends the load early with the defaults.
 */
#include "scene/SceneSettings.h"

#include <algorithm>
#include <span>

#include "engine/data/Json.h"

namespace tessera {

// Lists the fields from outside the struct, where the other settings types list theirs inside with
// ENGINE_JSON_MEMBERS. The names double as JSON keys, so they must match the keys in kGameConfigs.
ENGINE_JSON_RECORD(GameConfigs::Values, AdsTime, levelTime, timeBonus, rebornCount)

namespace {

using Range = engine::JsonRange;

// What each authored number may be; anything outside is clamped with a warning, so a slip of the
// keyboard cannot build a million tray slots or a flight that never lands.
constexpr Range kGameConfigs[] = {
    {"AdsTime", 0, 3600},  // seconds
    {"levelTime", 1, 3600},
    {"timeBonus", 0, 600},
    {"rebornCount", 0, 100},
};
// The upper bound of DebugLevel is the largest 32-bit int, so in practice only its lower end
// limits it.
constexpr Range kLevelManager[] = {
    {"DebugLevel", -1, 2147483647},  // <= 0: none
    {"maxCurrentLevel", 1, 100000},
};
constexpr Range kWorldView[] = {
    {"cameraPosition", -1000, 1000},
    {"orthographicSize", 0.1, 1000},
    {"boardPosition", -1000, 1000},
};
// Keys are paths into the section: a dot steps into a nested object and [] stands for the elements
// of an array, so one entry covers every tile part.
constexpr Range kTile[] = {
    {"parts[].cornerRadius", 0, 0.5},  // of the shorter side
    {"parts[].size", 0, 10},           // tile widths
    {"parts[].offset", -10, 10},
    {"parts[].order", -1000, 1000},
    {"colliderSize", 0.01, 10},
    {"layer", 0, 31},
    {"highContrast.outline.cornerRadius", 0, 0.5},
    {"highContrast.outline.size", 0, 10},
    {"highContrast.outline.offset", -10, 10},
    {"highContrast.outline.order", -1000, 1000},
    {"highContrast.hatch.cornerRadius", 0, 0.5},
    {"highContrast.hatch.size", 0, 10},
    {"highContrast.hatch.offset", -10, 10},
    {"highContrast.hatch.order", -1000, 1000},
    {"highContrast.stripePeriod", 0.02, 1},  // tile widths
    {"highContrast.stripeWidth", 0.005, 1},
};
// For example, a trayCapacity of 2 is raised to 3 and one of 50 is lowered to 30, each with a
// warning.
constexpr Range kTileTray[] = {
    {"trayCapacity", 3, 30},  // fewer than three could never clear a triple
    {"tileSpace", 0.1, 10},
    {"tileMoveDuration", 0.01, 5},  // seconds
    {"tileDisappearDuration", 0.01, 5},
    {"gatherDuration", 0, 1},
    {"comboWindow", 0, 60},
    {"sparks.count", 0, 200},
    {"sparks.capacity", 1, 1000},
    {"sparks.lifetime", 0.01, 5},
    {"sparks.speed", 0, 100},
    {"sparks.size", 0, 5},
    {"sparks.gravity", -100, 100},
    {"sparks.depth", -10, 10},
    {"look.panelSize", 0, 100},
    {"look.panelCornerRadius", 0, 0.5},
    {"look.slotSize", 0, 10},
    {"look.slotCornerRadius", 0, 0.5},
    {"look.viewBottom", 0, 1},
    {"look.viewSize", 0.1, 1000},
    {"look.depth", -1000, 1000},
};
// The field is a signed int, so the largest value allows mask bits 0 to 30; the default 1 << 8 is
// 256.
constexpr Range kPlayerController[] = {
    {"tileLayer", 0, 2147483647},  // a layer mask
};
// The lower bounds above zero keep the screen sides and the view sizes from becoming zero or
// negative.
constexpr Range kGameCamera[] = {
    {"maxBoardViewRatio", 0.05, 1},
    {"screenSize", 1, 100000},
    {"boardCenterInView", -1, 1},
    {"minOrthographicSize", 0.1, 1000},
};
constexpr Range kBackground[] = {
    {"pixelsPerUnit", 1, 10000},
    {"depth", -1000, 1000},
};

// Reads the document's sections one by one, each into the settings of one component.
class SectionReader {
  public:
    // Both arguments are kept by reference and must outlive the reader.
    SectionReader(const nlohmann::json& document, engine::Log& log)
        : document_(document), log_(log) {}

    template <class T>
    void Read(const char* name, T& into, std::span<const Range> ranges) {
        // The name is recorded before the lookup, so the list holds every section the game knows,
        // present or not. Only a view is stored, so callers pass literals or other strings that
        // outlive the reader.
        names_.emplace_back(name);
        const auto found = document_.find(name);
        if (found == document_.end()) return;
        std::vector<std::string> notes;
        const engine::JsonStrict strict{ranges, &notes};
        std::string problem;
        const bool read = engine::FromJson(*found, into, &problem, &strict);
        const std::string where = std::string("Scene settings: ") + name + ": ";
        // Notes are logged even when the read fails, so clamped values are reported beside the
        // error.
        for (const std::string& note : notes) log_.Warning(where + note);
        if (!read) log_.Error(where + problem + "; keeping the default");
    }

    // Top-level keys that are no section read (a typo keeps every default of the section).
    void WarnUnknownSections() {
        // Call this after the last Read, or sections still to be read would be reported as
        // unknown. The key "comment" is exempt, which leaves authors a place for notes.
        for (const auto& [key, value] : document_.items())
            if (key != "comment" && std::find(names_.begin(), names_.end(), key) == names_.end())
                log_.Warning("Scene settings: unknown section '" + key + "' ignored");
    }

  private:
    const nlohmann::json& document_;
    engine::Log& log_;
    std::vector<std::string_view> names_;
};

}  // namespace

SceneSettings SceneSettings::Load(engine::Resources& resources, engine::Log& log) {
    SceneSettings settings;
    const auto text = resources.LoadText("scene");
    if (!text) {
        log.Error("Scene settings: the resource \"scene\" is missing; using the defaults");
        return settings;
    }
    // This text serves when parsing succeeds but the root is something else, such as an array.
    std::string problem = "not an object";
    const auto document = engine::ParseJson(*text, &problem);
    if (!document || !document->is_object()) {
        log.Error("Scene settings: scene.json is not a JSON object (" + problem +
                  "); using the defaults");
        return settings;
    }
    SectionReader sections(*document, log);
    sections.Read("GameConfigs", settings.gameConfigs, kGameConfigs);
    sections.Read("LevelManager", settings.levelManager, kLevelManager);
    // The section holds just a path string, so there is no number to give a range.
    sections.Read("SoundManager", settings.soundManager, {});
    sections.Read("WorldView", settings.worldView, kWorldView);
    sections.Read("Tile", settings.tile, kTile);
    sections.Read("TileTray", settings.tileTray, kTileTray);
    sections.Read("PlayerController", settings.playerController, kPlayerController);
    sections.Read("GameCamera", settings.gameCamera, kGameCamera);
    sections.Read("Background", settings.background, kBackground);
    sections.WarnUnknownSections();
    return settings;
}

}  // namespace tessera
