// Maintains the typed player value list (assets/playerdata.json):
//   tessera_playerdata list FILE [--data-dir DIR]   entries, with stored values when DIR is given
//   tessera_playerdata check FILE                   problems an author must fix; exit 1 if any
//   tessera_playerdata renumber FILE --data-dir DIR ids by position; stored values in DIR follow
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerDatas.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PrefStore.h"

namespace {

using tessera::PlayerData;
using tessera::PlayerDatas;

// Exit status 2 sets a malformed command line apart from the 1 that a failed read, write or check
// returns.
int Usage() {
    std::fprintf(stderr,
                 "usage: tessera_playerdata list FILE [--data-dir DIR]\n"
                 "       tessera_playerdata check FILE\n"
                 "       tessera_playerdata renumber FILE --data-dir DIR\n");
    return 2;
}

// An empty result means the reason has already gone to stderr, so main just returns 1 without
// printing more.
std::optional<PlayerDatas> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    PlayerDatas datas;
    std::string problem;
    if (!engine::FromJsonText(text, datas, &problem)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), problem.c_str());
        return std::nullopt;
    }
    return datas;
}

// One entry a line, as the file is authored; written to a temporary file first so a failed
// write never leaves half a list.
bool Write(const std::filesystem::path& file, const PlayerDatas& datas) {
    // The outer object is put together by hand to control the line breaks, while the key still
    // goes through the JSON library so that quotes and backslashes in it are escaped.
    std::string text = "{\n  \"key\": " + nlohmann::json(datas.key).dump() + ",\n  \"items\": [\n";
    for (size_t i = 0; i < datas.items.size(); ++i)
        text += "    " + engine::ToJson(datas.items[i], false) +
                (i + 1 < datas.items.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    // The temporary file sits in the same directory as the target, so the rename does not have to
    // cross file systems.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        if (!(out << text)) return false;
    }
    // With an error_code, rename reports failure as a value instead of throwing, and it becomes
    // the false returned here.
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

// A null prefs means no --data-dir was given, and the value column is left out. The list is not
// const because LoadValue is called on its entries; FILE itself is not rewritten.
int List(PlayerDatas& datas, engine::PrefStore* prefs, engine::Log& log) {
    for (PlayerData& entry : datas.items) {
        std::string line = entry.id + "  " + entry.name + "  " + tessera::ToString(entry.type) +
                           "  store key " + (entry.StoreKey().empty() ? "-" : entry.StoreKey());
        if (prefs) {
            entry.LoadValue(*prefs, log);
            line += "  value '" + entry.ValueText() + "'";
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// Also the last step of renumber, so that command can exit with 1 after its file has been written,
// if problems remain.
int Check(const PlayerDatas& datas) {
    const std::vector<std::string> problems = datas.Problems();
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) std::printf("%zu entries, no problems\n", datas.items.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> dataDir;
    // The option may stand anywhere but needs a value after it: "list FILE --data-dir" is not
    // matched, keeps three arguments and ends in Usage.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--data-dir") {
            dataDir = args[i + 1];
            // Removing the option together with its value leaves just the command and FILE for the
            // count below. A second --data-dir stays in the list and fails that count.
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    if (args.size() != 2) return Usage();
    const std::string& command = args[0];
    const std::filesystem::path file = args[1];
    // FILE is read before the command is looked at, so an unreadable file gives exit 1 even when
    // the command is unknown.
    std::optional<PlayerDatas> datas = Read(file);
    if (!datas) return 1;

    engine::Log log;
    log.SetEchoToStderr(false);
    // Declared after log, so the store is destroyed before the log it was built with.
    std::optional<engine::PrefStore> prefs;
    if (dataDir) prefs.emplace(*dataDir / engine::PrefStore::kFileName, log);

    if (command == "list") return List(*datas, prefs ? &*prefs : nullptr, log);
    if (command == "check") return Check(*datas);
    if (command == "renumber") {
        // Stops before OnListChange, so neither the list nor FILE has been touched.
        if (!prefs) return Usage();
        datas->OnListChange(*prefs, log);
        if (!Write(file, *datas)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("renumbered %zu entries\n", datas->items.size());
        return Check(*datas);
    }
    return Usage();
}
