// Writes the level catalogue ("Level.json") and the layouts ("LevelConfigs/<n>.json"), then a
// report of every layout's measured win rate with a chart of it ("level-curve.png" beside it). The
// output depends only on the seed and the camera's fit in the scene settings: every layout must
// give tiles of at least kMinTilePixels on the design screen, and the run fails (writing nothing)
// when one does not.
//
//   tessera_levelgen [--seed N] [--out DIR] [--report FILE] [--scene FILE] [--threads N]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CurveChart.h"
#include "LayoutDesigner.h"
#include "LevelCurve.h"
#include "LevelMeasure.h"
#include "engine/core/Random.h"
#include "rules/LayoutBounds.h"
#include "rules/WinnableDeal.h"
#include "scene/CameraFit.h"

namespace fs = std::filesystem;
using namespace tessera;

namespace {

constexpr int kLayouts = 1550;  // layouts 1 .. 1550; later level numbers reuse 1050 .. 1550
constexpr int kRecords = 5000;  // the replay of finished players draws records up to 4999

struct Options {
    uint64_t seed = 1;
    fs::path out = "assets";
    fs::path report = "docs/level-report.md";
    fs::path scene = "assets/scene.json";  // the camera's fit the layouts are checked against
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::string loadBefore, loadAfter;  // the machine's one-minute load average
};

// Touch guidelines ask for 7-9 mm a target; 120 px of a 1080-wide phone is about 7 mm.
constexpr float kMinTilePixels = 120;

// The camera's fit as the game reads it from the scene settings.
struct ViewFit {
    engine::Vec2 ratio;
    engine::Vec2 screen;
    float minSize = 0;

    // Pixels of a tile of `layout` on the design screen.
    float TilePixels(const BoardData& layout) const {
        const LayoutBounds bounds = LayoutBounds::Of(layout);
        return PixelsPerUnit(FitOrthographicSize(bounds.size, ratio, screen, minSize), screen.y);
    }
};

std::optional<ViewFit> ReadViewFit(const fs::path& scene) {
    std::ifstream in(scene, std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    const auto camera = document.is_object() ? document.find("GameCamera") : document.end();
    if (!in || camera == document.end()) {
        std::cerr << "levelgen: no GameCamera settings in " << scene << "\n";
        return std::nullopt;
    }
    auto vec2 = [&](const char* key) -> std::optional<engine::Vec2> {
        const auto v = camera->find(key);
        if (v == camera->end() || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() ||
            !(*v)[1].is_number())
            return std::nullopt;
        return engine::Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
    };
    const auto ratio = vec2("maxBoardViewRatio"), screen = vec2("screenSize");
    const auto minSize = camera->find("minOrthographicSize");
    if (!ratio || !screen || minSize == camera->end() || !minSize->is_number()) {
        std::cerr << "levelgen: " << scene
                  << ": GameCamera needs maxBoardViewRatio, screenSize and minOrthographicSize\n";
        return std::nullopt;
    }
    return ViewFit{*ratio, *screen, minSize->get<float>()};
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string load;
    file >> load;
    return load.empty() ? "unknown" : load;
}

// The boosters a player has in hand on a later level: a few earned ones and the two continues.
constexpr BoosterBudget kBudget{1, 1, 1, 2};

struct Level {
    BoardData layout;
    float tilePixels = 0;  // on the design screen
    std::string figure;
    int difficulty = 3;
    bool hard = false;
    int attempts = 0;
    // The tuning's floors (0: not asked) and what the accepted layout measured on its deals.
    double floorWith = 0, floorWithout = 0;
    LevelMeasure tuningWith, tuningWithout;
    LevelMeasure measured;  // fresh deals, after tuning, no boosters
    LevelMeasure boosted;   // other fresh deals with kBudget
};

// Deals played per level, and the least win rates the tuning accepts on its own deals; the
// margins keep the reported figure (other deals) above 95 % for levels 1-10 and 30 % up to 100
// without boosters, and beyond level 100 about half the games or more won with kBudget.
// A hard level plays more deals: its floor without boosters is the one nearest the line no
// level may cross, and fifty deals would leave one in ten of them below it by chance alone.
int Deals(int level, const CurvePoint& curve) {
    return level <= 100 ? 200 : curve.hard ? 300 : curve.breather ? 100 : 150;
}
double FloorWithBoosters(int level) {
    return level <= 100 ? 0 : 0.50;
}

// No level past the first hundred may be won less than kLeastWithoutBoosters of its reported
// deals without boosters. The tuning only ever eases a level, so its floors without boosters
// are the shape of the curve there: hard levels stay nearest the line, breathers well above the
// levels that climb to the next hard one, and each floor sinks slowly over the hundreds.
constexpr double kLeastWithoutBoosters = 0.10;
double FloorWithoutBoosters(int level, const CurvePoint& curve) {
    if (level <= 10) return 0.98;
    if (level <= 100) return 0.40;
    const double sink = static_cast<double>(level - 101) / (kLayouts - 101);
    if (curve.hard) return 0.20 - 0.02 * sink;
    if (curve.breather) return 0.42 - 0.06 * sink;
    return 0.28 - 0.04 * sink;
}

// The first two levels teach: one tile over eight, then four over a ring of eight.
BoardData Tutorial(int level) {
    BoardData layout;
    if (level == 1) {
        layout.l.push_back({{0, 0, 0}, {}});
        for (int y : {50, -50})
            for (int x : {-150, -50, 50, 150}) layout.l[0].t.push_back({x, y, 0});
        layout.l.push_back({{0, 0, -LayoutDesigner::kBoardStep}, {{0, 0, 0}}});
    } else {
        layout.l.push_back({{0, 0, 0}, {}});
        for (int y : {100, 0, -100})
            for (int x : {-100, 0, 100})
                if (x != 0 || y != 0) layout.l[0].t.push_back({x, y, 0});
        layout.l.push_back({{0, 0, -LayoutDesigner::kBoardStep}, {}});
        for (int y : {50, -50})
            for (int x : {-50, 50}) layout.l[1].t.push_back({x, y, 0});
    }
    return layout;
}

const Figure& FigureFor(int level, uint64_t seed) {
    // Each run of as many levels as there are figures shows every figure once, shuffled.
    const auto& figures = FigureCatalogue();
    const int count = static_cast<int>(figures.size());
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    engine::Random random(seed * 7919u + static_cast<uint64_t>((level - 1) / count));
    for (int i = count - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)],
                  order[static_cast<size_t>(random.Range(0, i + 1))]);
    return figures[static_cast<size_t>(order[static_cast<size_t>((level - 1) % count)])];
}

// Past the first hundred a level too hard for its floor is made shallower first: depth, not
// the number of pictures, is what makes a tall stack unwinnable, since every board more hides
// the pictures a player needs under more tiles. Then it loses pictures, and last tiles.
constexpr int kShallowest = 4;
// A level still too hard after this many layouts keeps the last one.
constexpr int kMostAttempts = 30;

// The figure in the tallest frame whose board fits the screen with tiles of kMinTilePixels; the
// band between the HUD and the boosters holds fewer rows than the tallest frame has, and a
// shorter frame keeps the figure whole rather than cutting rows off it. Returns the shortest
// frame's design when none fits, for the final check to name.
BoardData DesignToFit(LayoutPlan plan, const ViewFit& fit) {
    BoardData layout;
    for (int half = LayoutDesigner::kHalfHeight; half >= 100; half -= 50) {
        plan.halfHeight = half;
        layout = LayoutDesigner::Design(plan);
        if (fit.TilePixels(layout) >= kMinTilePixels) break;
    }
    return layout;
}

Level MakeLevel(int number, uint64_t seed, const ViewFit& fit) {
    Level level;
    const CurvePoint curve = LevelCurve::At(number);
    const bool deepLevel = number > 100;
    int tiles = curve.tiles;
    int maxBoards = kMaxBoards;
    level.difficulty = curve.difficulty;
    level.hard = curve.hard;
    const int deals = Deals(number, curve);
    level.floorWith = FloorWithBoosters(number);
    level.floorWithout = FloorWithoutBoosters(number, curve);
    const Figure& figure = FigureFor(number, seed);
    level.figure = number <= 2 ? "tutorial" : figure.name;
    const uint64_t levelSeed = seed * 1000003u + static_cast<uint64_t>(number) * 7777u;
    for (level.attempts = 1;; ++level.attempts) {
        const LayoutPlan plan{&figure, tiles, std::min(curve.boards, maxBoards), maxBoards,
                              figure.tower};
        level.layout = number <= 2 ? Tutorial(number) : DesignToFit(plan, fit);
        level.difficulty = std::min(level.difficulty, level.layout.TileCount() / 3);
        // The last attempt stands whatever it measures, so it plays every deal for the report.
        const bool last = level.attempts >= kMostAttempts;
        bool easyEnough = LevelMeasure::Reaches(level.floorWithout, level.tuningWithout,
                                                level.layout, level.difficulty, deals, levelSeed,
                                                {}, WinnableDeal::kOnByDefault, last);
        if ((easyEnough || last) && level.floorWith > 0)
            easyEnough = LevelMeasure::Reaches(level.floorWith, level.tuningWith, level.layout,
                                               level.difficulty, deals, levelSeed + 0x3939393939ull,
                                               kBudget, WinnableDeal::kOnByDefault, last) &&
                         easyEnough;
        if (easyEnough || last) break;
        const int boards = static_cast<int>(level.layout.l.size());
        if (deepLevel && boards > kShallowest)
            maxBoards = boards - 1;
        else if (level.difficulty > 4)
            --level.difficulty;
        else
            tiles = std::max(18, tiles * 5 / 6 / 3 * 3);
    }
    level.measured = LevelMeasure::Run(level.layout, level.difficulty, deals,
                                       levelSeed + 0x5151515151ull, {}, WinnableDeal::kOnByDefault);
    level.boosted =
        LevelMeasure::Run(level.layout, level.difficulty, deals, levelSeed + 0x2727272727ull,
                          kBudget, WinnableDeal::kOnByDefault);
    level.tilePixels = fit.TilePixels(level.layout);
    return level;
}

std::string Record(int id, int difficulty, bool hard) {
    std::ostringstream out;
    const int map = (id - 1) / 50 + 1;
    out << "{\"ID\":" << id << ",\"MapID\":" << map << ",\"LevelID\":" << id << ",\"Map\":" << map
        << ",\"Difficulty\":" << difficulty
        << ",\"BaseGold\":5,\"StarGold1\":1,\"StarGold2\":2,\"StarGold3\":3,\"Condition\":0,"
           "\"Hard\":"
        << (hard ? "true" : "false") << "}";
    return out.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) std::cerr << "levelgen: cannot write " << path << "\n";
    return static_cast<bool>(file);
}

constexpr const char* kChartName = "level-curve.png";

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", 100 * rate);
    return text;
}

std::string Report(const std::vector<Level>& levels, const Options& options, const ViewFit& fit) {
    std::ostringstream out;
    out << "# Level report\n\n"
        << "Win rate of every layout, measured by the game's own rules (`src/rules`): the greedy\n"
        << "`Bot` plays random deals of the layout with its catalogue `Difficulty`, tray of 7, "
           "once\n"
        << "without boosters and once, on other deals, with " << kBudget.hints << " hint, "
        << kBudget.undos << " undo, " << kBudget.refreshes << " refresh and " << kBudget.continues
        << " continues\n"
        << "(a continue takes the last four tray tiles back to the board). With boosters the bot\n"
        << "plays as a player would: only when stuck (no free tile, or every pick would fill the\n"
        << "tray without a triple) it takes a hint if the hint's tiles fit the tray, else a\n"
        << "refresh, else an undo, and it continues a lost level while it has continues.\n"
        << "The deals reported here are not the ones the generator tuned on.\n"
        << (WinnableDeal::kOnByDefault
                ? "Every deal is dealt as the game deals it with \"Winnable deals\" on (its "
                  "default):\ndraws of the usual dealing until the solver (`rules/Solver`) "
                  "proves one winnable\nwithout boosters, at most " +
                      std::to_string(WinnableDeal::Budget{}.nodesPerDraw) +
                      " solver nodes a draw and " + std::to_string(WinnableDeal::Budget{}.nodes) +
                      " a level start; the generator\ntunes on such deals too.\n"
                : std::string())
        << "Levels 1-100: " << Deals(1, LevelCurve::At(1))
        << " deals each; later levels: " << Deals(101, LevelCurve::At(101))
        << " deals each, hard ones " << Deals(110, LevelCurve::At(110)) << ".\n\n"
        << "The generator lowers a level's pictures (then its tiles) until the bot wins at least "
           "98 % of\nits tuning deals without boosters on levels 1-10 and 40 % up to level 100. "
           "Beyond level\n100 it makes a level shallower first (fewer boards, down to "
        << kShallowest
        << "), then lowers its pictures\nand last its tiles, until the bot wins "
           "50 % of them with the boosters above and, on other tuning deals, a share without\n"
           "boosters that gives the curve its shape: past level 100 every tenth level is hard\n"
           "(marked \"Hard\" in the game) and held to "
        << Percent(FloorWithoutBoosters(110, LevelCurve::At(110))) << " falling to "
        << Percent(FloorWithoutBoosters(kLayouts, LevelCurve::At(kLayouts)))
        << ", the two breathers after it to "
        << Percent(FloorWithoutBoosters(101, LevelCurve::At(101))) << " falling to "
        << Percent(FloorWithoutBoosters(kLayouts - 9, LevelCurve::At(kLayouts - 9)))
        << ", the\nlevels that climb to the next hard one to "
        << Percent(FloorWithoutBoosters(103, LevelCurve::At(103))) << " falling to "
        << Percent(FloorWithoutBoosters(kLayouts - 1, LevelCurve::At(kLayouts - 1)))
        << ". No level past 100 may fall under " << Percent(kLeastWithoutBoosters)
        << " without boosters\non the deals reported here.\n\n"
        << "Produced by:\n\n```\ncmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release\n"
        << "cmake --build build/rel --target tessera_levelgen\n"
        << "build/rel/tools/levelgen/tessera_levelgen --seed " << options.seed
        << " --out assets --report docs/level-report.md\n```\n\n";
    out << "## Curve\n\n![Win rate by level](" << kChartName << ")\n\n"
        << "Win rate by level, 0 to 100 % from the bottom, a grid line every 10 % (the red one "
           "at 10 %)\nand every hundred levels: blue without boosters, orange with boosters, red "
           "squares the\nhard levels.\n\n";
    out << "## Proved deals\n\nEach level start of the table below (the deals without "
           "boosters and the deals with\nthem) timed from its first draw to the proof, on "
        << options.threads << " threads at once on a machine with a load average of "
        << options.loadBefore << "\nbefore and " << options.loadAfter
        << " after the run (times are wall clock per thread, so a busy machine\nlengthens "
           "them). Proved: the share of level starts that got a proved deal; the win rate\nis "
           "the bot's without boosters on the proved deals.\n\n"
        << "| Levels | Level starts | Proved | Median proof | 99th percentile | Proved within 50 "
           "ms "
           "| Bot's win rate on proved deals |\n|---|---|---|---|---|---|---|\n";
    auto proofs = [&](int from, int to) {
        std::vector<float> times;
        int starts = 0, proved = 0, provedDeals = 0, provedWins = 0, quick = 0;
        for (int n = from; n <= to; ++n) {
            const Level& l = levels[static_cast<size_t>(n - 1)];
            for (const LevelMeasure* m : {&l.measured, &l.boosted}) {
                starts += m->deals;
                proved += m->proved;
                times.insert(times.end(), m->proofMs.begin(), m->proofMs.end());
            }
            provedDeals += l.measured.proved;
            provedWins += l.measured.provedWins;
        }
        for (float t : times) quick += t <= 50.0f;
        std::sort(times.begin(), times.end());
        auto at = [&](double q) {
            if (times.empty()) return 0.0f;
            return times[std::min(times.size() - 1, static_cast<size_t>(q * times.size()))];
        };
        char line[240];
        std::snprintf(
            line, sizeof line, "| %d-%d | %d | %.2f %% | %.2f ms | %.2f ms | %.2f %% | %.1f %% |\n",
            from, to, starts, 100.0 * proved / std::max(1, starts), static_cast<double>(at(0.5)),
            static_cast<double>(at(0.99)), 100.0 * quick / std::max<size_t>(1, times.size()),
            100.0 * provedWins / std::max(1, provedDeals));
        out << line;
    };
    if (WinnableDeal::kOnByDefault) {
        proofs(1, kLayouts);
        for (int from = 1; from <= kLayouts; from += 100)
            proofs(from, std::min(kLayouts, from + 99));
        out << "\n";
    }
    out << "## Summary\n\n| Levels | Mean tiles | Mean pictures | Most pictures | Mean win rate | "
           "Lowest win rate | Mean with boosters | Lowest with boosters |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    auto summary = [&](int from, int to) {
        double tiles = 0, pictures = 0, rate = 0, lowest = 1, boosted = 0, lowestBoosted = 1;
        int most = 0;
        for (int n = from; n <= to; ++n) {
            const Level& l = levels[static_cast<size_t>(n - 1)];
            tiles += l.layout.TileCount();
            pictures += l.difficulty;
            most = std::max(most, l.difficulty);
            rate += l.measured.Rate();
            lowest = std::min(lowest, l.measured.Rate());
            boosted += l.boosted.Rate();
            lowestBoosted = std::min(lowestBoosted, l.boosted.Rate());
        }
        const double count = to - from + 1;
        char line[200];
        std::snprintf(line, sizeof line,
                      "| %d-%d | %.0f | %.1f | %d | %.1f %% | %.1f %% | %.1f %% | %.1f %% |\n",
                      from, to, tiles / count, pictures / count, most, 100 * rate / count,
                      100 * lowest, 100 * boosted / count, 100 * lowestBoosted);
        out << line;
    };
    summary(1, 10);
    summary(11, 100);
    for (int from = 101; from <= kLayouts; from += 100)
        summary(from, std::min(kLayouts, from + 99));
    out << "\n## Tile sizes\n\nPixels of one tile on the " << fit.screen.x << " x " << fit.screen.y
        << " design screen, as the camera fits each board (`GameCamera` in `assets/scene.json`);\n"
        << "the generator designs a board again in a shorter frame when its tiles would come out "
           "under "
        << kMinTilePixels << " px, and fails when one still does.\n\n"
        << "| Levels | Smallest tile | Mean tile | Largest tile |\n|---|---|---|---|\n";
    auto sizes = [&](int from, int to) {
        float smallest = 1e9f, largest = 0, sum = 0;
        for (int n = from; n <= to; ++n) {
            const float px = levels[static_cast<size_t>(n - 1)].tilePixels;
            smallest = std::min(smallest, px);
            largest = std::max(largest, px);
            sum += px;
        }
        char line[120];
        std::snprintf(line, sizeof line, "| %d-%d | %.0f px | %.0f px | %.0f px |\n", from, to,
                      smallest, sum / static_cast<float>(to - from + 1), largest);
        out << line;
    };
    sizes(1, 10);
    sizes(11, 100);
    for (int from = 101; from <= kLayouts; from += 100) sizes(from, std::min(kLayouts, from + 99));
    out << "\n## Levels\n\nTuning: the accepted layout's win rate on the generator's own deals, "
           "against the "
           "floor\nit had to reach (without boosters on every level, with them past level 100).\n\n"
           "| Level | Hard | Figure | Boards | Tiles | Difficulty | Wins | Deals | Win rate | Wins "
           "with boosters | With boosters | Deals proved | Tuning | Floor | Tuning with boosters | "
           "Floor with boosters |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    auto tuning = [](const LevelMeasure& measure, double floor) {
        char cells[40];
        if (floor > 0)
            std::snprintf(cells, sizeof cells, "%.1f %% | %.1f %%", 100 * measure.Rate(),
                          100 * floor);
        else
            std::snprintf(cells, sizeof cells, " | ");
        return std::string(cells);
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        char line[240];
        std::snprintf(line, sizeof line,
                      "| %zu | %s | %s | %zu | %d | %d | %d | %d | %.1f %% | %d | %.1f %% | %d | ",
                      i + 1, l.hard ? "Hard" : "", l.figure.c_str(), l.layout.l.size(),
                      l.layout.TileCount(), l.difficulty, l.measured.wins, l.measured.deals,
                      100 * l.measured.Rate(), l.boosted.wins, 100 * l.boosted.Rate(),
                      l.measured.proved);
        out << line << tuning(l.tuningWithout, l.floorWithout) << " | "
            << tuning(l.tuningWith, l.floorWith) << " |\n";
    }
    return out.str();
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--report" && hasValue)
            options.report = argv[++i];
        else if (arg == "--scene" && hasValue)
            options.scene = argv[++i];
        else if (arg == "--threads" && hasValue)
            options.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else {
            std::cerr
                << "usage: tessera_levelgen [--seed N] [--out DIR] [--report FILE] [--scene FILE] "
                   "[--threads N]\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const std::optional<ViewFit> fit = ReadViewFit(options.scene);
    if (!fit) return 2;

    options.loadBefore = LoadAverage();
    std::vector<Level> levels(kLayouts);
    std::atomic<int> next{1};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < options.threads; ++t) {
        workers.emplace_back([&] {
            for (int n = next++; n <= kLayouts; n = next++)
                levels[static_cast<size_t>(n - 1)] = MakeLevel(n, options.seed, *fit);
        });
    }
    for (auto& worker : workers) worker.join();
    options.loadAfter = LoadAverage();

    // The fit check: no level may reach a player with tiles too small to tap.
    std::vector<int> small;
    for (int n = 1; n <= kLayouts; ++n)
        if (levels[static_cast<size_t>(n - 1)].tilePixels < kMinTilePixels) small.push_back(n);
    if (!small.empty()) {
        std::cerr << "levelgen: " << small.size() << " layouts give tiles under " << kMinTilePixels
                  << " px on the " << fit->screen.x << " x " << fit->screen.y << " screen:";
        for (int n : small)
            std::cerr << " " << n << " (" << levels[static_cast<size_t>(n - 1)].tilePixels << ")";
        std::cerr << "\n";
        return 1;
    }

    std::error_code error;
    fs::create_directories(options.out / "LevelConfigs", error);
    if (error) {
        std::cerr << "levelgen: cannot create " << options.out / "LevelConfigs"
                  << "\n";
        return 1;
    }
    bool ok = true;
    for (int n = 1; n <= kLayouts; ++n) {
        const fs::path path = options.out / "LevelConfigs" / (std::to_string(n) + ".json");
        ok = WriteFile(path, levels[static_cast<size_t>(n - 1)].layout.Write() + "\n") && ok;
    }
    // Records past the last layout are played on a layout drawn from the last 501, so they take
    // the pictures of those levels in turn.
    std::string catalogue = "[\n";
    for (int id = 1; id <= kRecords; ++id) {
        const int source = id <= kLayouts ? id : kLayouts - 500 + (id - kLayouts - 1) % 501;
        const Level& level = levels[static_cast<size_t>(source - 1)];
        catalogue += Record(id, level.difficulty, level.hard);
        catalogue += id < kRecords ? ",\n" : "\n]\n";
    }
    ok = WriteFile(options.out / "Level.json", catalogue) && ok;
    if (!options.report.empty()) {
        if (options.report.has_parent_path())
            fs::create_directories(options.report.parent_path(), error);
        ok = WriteFile(options.report, Report(levels, options, *fit)) && ok;
        std::vector<CurveChartPoint> points;
        for (const Level& level : levels)
            points.push_back({level.measured.Rate(), level.boosted.Rate(), level.hard});
        const fs::path chart = options.report.parent_path() / kChartName;
        std::string problem;
        if (!CurveChart::Write(points, chart.string(), &problem)) {
            std::cerr << "levelgen: cannot write " << chart << ": " << problem << "\n";
            ok = false;
        }
    }
    std::cout << "levelgen: wrote " << kLayouts << " layouts and " << kRecords << " records to "
              << options.out << "\n";
    return ok ? 0 : 1;
}
