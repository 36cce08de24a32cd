/*
 * Maps the component names found in UI layout data to factories that add the component to its
 * node, read its fields and link it to other nodes by name. Screens go through AddElement,
 * transitions through AddAnimation, and plain components are added directly. Links below a node
 * are resolved inside the factory; work that needs the whole tree is queued with AfterBuild.
 * Widgets are linked before the call that wires them. Repeated rows and thumbnails are built from
 * a stored JSON subtree by TreeCopier.
 */
#include "ui/UIComponentTypes.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "board/LevelSlider.h"
#include "board/MovingSliderComponent.h"
#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILoader.h"
#include "services/AdminTools.h"
#include "ui/UIAnimationFade.h"
#include "ui/UIAnimationPosition.h"
#include "ui/UIAnimationScale.h"
#include "ui/UIComboPop.h"
#include "ui/UIDailyItem.h"
#include "ui/UIGameComplete.h"
#include "ui/UIGameOver.h"
#include "ui/UIGameplay.h"
#include "ui/UIHowToPlay.h"
#include "ui/UIItemReward.h"
#include "ui/UILoading.h"
#include "ui/UIMainMenu.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"
#include "ui/UIOptionRow.h"
#include "ui/UIOptions.h"
#include "ui/UIPause.h"
#include "ui/UIPopupDailyReward.h"
#include "ui/UIRate.h"
#include "ui/UISetting.h"
#include "ui/UITabs.h"
#include "ui/UITheme.h"
#include "ui/UIThumbButton.h"
#include "ui/UITip.h"
#include "ui/UIToast.h"
#include "ui/UIWaiting.h"

namespace tessera {

namespace {

using engine::Linked;
using engine::Node;
using engine::UIBuildContext;
using engine::UIFields;

// The node named `name` in the whole file (its root included), or null.
Node* InTree(UIBuildContext& context, const std::string& name) {
    return context.root.Name() == name ? &context.root : context.root.Find(name);
}

UIObjectType ReadType(UIFields& f) {
    // A missing field reads as Normal without a warning; an unknown name also ends as Normal but
    // is warned about. The match is exact, so "popup" is refused.
    const std::string name = f.String("uiType", "Normal");
    if (name == "Normal") return UIObjectType::Normal;
    if (name == "Toast") return UIObjectType::Toast;
    if (name == "Popup") return UIObjectType::Popup;
    if (name == "SceneUI") return UIObjectType::SceneUI;
    f.Warn("'uiType' is not Normal, Toast, Popup or SceneUI");
    return UIObjectType::Normal;
}

UIObjectState ReadState(UIFields& f) {
    const std::string name = f.String("UIState", "Show");
    // Tries each value from -1 to 6 and compares its ToString text, so the accepted names are
    // those ToString gives. A state added outside these bounds would be refused here until the
    // loop covers it.
    for (int v = -1; v <= 6; ++v) {
        const auto state = static_cast<UIObjectState>(v);
        if (ToString(state) == name) return state;
    }
    f.Warn("'UIState' is not a UIObjectState");
    return UIObjectState::Show;
}

engine::Ease ReadEase(UIFields& f) {
    // The index is cast straight to engine::Ease, so the order here must match that enum:
    // "OutQuad" sits at index 5 and becomes the value 5. Reordering either one silently changes
    // the easing of existing layouts.
    static constexpr std::array<std::string_view, 31> kNames = {
        "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    const std::string name = f.String("ease", "OutQuad");
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<engine::Ease>(i);
    // Reached by an unknown name only; a missing field has already matched as OutQuad.
    f.Warn("'ease' names no easing");
    return engine::kDefaultEase;
}

engine::Vec3 ReadScale(UIFields& f, std::string_view key, engine::Vec3 fallback) {
    // Layouts give two numbers, x and y. Depth is fixed at 1, also when the fallback is used, so
    // 0.5 and 0.5 become (0.5, 0.5, 1).
    const engine::Vec2 v = f.Vector(key, fallback.xy());
    return {v.x, v.y, 1};
}

// A list of texts (emoji names of icons); entries that are not texts read as empty.
std::vector<std::string> ReadStrings(UIFields& f, std::string_view key) {
    std::vector<std::string> out;
    const nlohmann::json* list = f.Raw(key);
    if (!list) return out;
    if (!list->is_array()) {
        f.Warn("'" + std::string(key) + "' is not a list");
        return out;
    }
    // Each entry yields one text, so positions survive a bad one: ["a", 5, "b"] becomes "a", "",
    // "b".
    for (const auto& entry : *list)
        out.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    return out;
}

template <class T, class... Args>
T& AddElement(Node& node, UIFields& f, Args&&... args) {
    // The arguments go on to AddComponent, so a setup callback among them runs before the shared
    // fields below are read. A field left out of the layout keeps the value the element already
    // has.
    auto& element = node.AddComponent<T>(std::forward<Args>(args)...);
    element.type = ReadType(f);
    element.duration = f.Float("duration", element.duration);
    element.backable = f.Bool("backable", element.backable);
    element.overide = f.Bool("overide", element.overide);
    return element;
}

// Reads the shared fields and binds the transition to its element once the whole file exists.
template <class A, class ReadValue>
A& AddAnimation(Node& node, UIFields& f, UIBuildContext& context, ReadValue read) {
    // `read` hides the value type: the factory passes a function that reads a float, a Vec2 or a
    // Vec3, and the fields below are handled alike for the three transitions.
    auto& animation = node.AddComponent<A>();
    animation.UIState = ReadState(f);
    animation.useInitValue = f.Bool("useInitValue", false);
    animation.useStartValue = f.Bool("useStartValue", false);
    animation.initValue = read("initValue", animation.initValue);
    animation.startValue = read("startValue", animation.startValue);
    animation.targetValue = read("targetValue", animation.targetValue);
    // Copied into the callback together with the place text, because the callback runs after the
    // build and must not lean on `f`, which is passed in for this call.
    const std::string elementName = f.String("uiBase");
    const std::string where = f.Where();
    engine::Log& log = f.GetLog();
    context.AfterBuild([&animation, &node, &context, &log, elementName, where] {
        UIBase* element = nullptr;
        if (!elementName.empty()) {
            // A named element is searched in the whole tree, and a name that fails does not fall
            // back to the ancestors below.
            Node* target = InTree(context, elementName);
            element = target ? target->GetComponent<UIBase>() : nullptr;
        } else {
            // Without a name the nearest element wins, starting at the transition's own node: a
            // panel with no UIBase inside a popup follows the popup.
            for (Node* n = &node; n && !element; n = n->Parent())
                element = n->GetComponent<UIBase>();
        }
        if (!element) log.Warning(where + ": the transition finds no UIBase to follow");
        // Bind takes null too: it drops the old subscription and the transition stays idle.
        animation.Bind(element);
    });
    return animation;
}

// The components T on the nodes a list of names gives, in list order; a name that finds none
// leaves a null entry (warned), so indices keep their meaning.
template <class T>
std::vector<T*> LinkedList(Node& node, UIFields& f, std::string_view key) {
    std::vector<T*> out;
    for (const std::string& name : ReadStrings(f, key)) {
        // The search starts at `node`, so the listed names must lie below it. An empty name, as
        // ReadStrings gives for an entry that is not text, counts as missing, and callers have to
        // expect null entries.
        Node* target = name.empty() ? nullptr : node.Find(name);
        T* component = target ? target->GetComponent<T>() : nullptr;
        if (!component) f.Warn("'" + std::string(key) + "' names no fitting node '" + name + "'");
        out.push_back(component);
    }
    return out;
}

// A list of {"id": n, "amount": m} records of whole numbers that fit the reward's fields (an id
// past them would wrap onto another item); malformed entries are skipped with a warning.
std::vector<LevelReward> ReadRewards(UIFields& f, std::string_view key) {
    std::vector<LevelReward> out;
    const nlohmann::json* list = f.Raw(key);
    if (!list) return out;
    if (!list->is_array()) {
        f.Warn("'" + std::string(key) + "' is not a list");
        return out;
    }
    const auto whole = [](const nlohmann::json& entry,
                          const char* field) -> std::optional<int32_t> {
        // A missing field turns into a JSON null, which then fails the integer test. `value`
        // throws on anything but an object, so the loop below checks is_object first.
        const nlohmann::json value = entry.value(field, nlohmann::json());
        // Refuses 3.0 as well as "3": only numbers stored as integers pass.
        if (!value.is_number_integer()) return std::nullopt;
        // The JSON library keeps non-negative parsed integers as unsigned, so they are compared
        // unsigned: 4294967297, which would wrap to 1 in 32 bits, is above 2147483647 and refused.
        if (value.is_number_unsigned()) {
            const auto n = value.get<uint64_t>();
            if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return static_cast<int32_t>(n);
        }
        const auto n = value.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(n);
    };
    for (const auto& entry : *list) {
        const auto id = entry.is_object() ? whole(entry, "id") : std::nullopt;
        const auto amount = entry.is_object() ? whole(entry, "amount") : std::nullopt;
        // Both must be present and in range; one bad half drops the whole record, and the rest of
        // the list is still read.
        if (!id || !amount) {
            f.Warn("'" + std::string(key) +
                   "' entry is not {\"id\": n, \"amount\": m} of 32-bit whole numbers");
            continue;
        }
        out.push_back({*id, *amount});
    }
    return out;
}

// The bar fractions of the three stars: numbers from 0 to 1 in increasing order, or the
// defaults with a warning (a fraction past the bar would put a star where no time reaches).
void ReadStarPoints(UIFields& f, std::vector<float>& starPoints) {
    const nlohmann::json* points = f.Raw("starPoints");
    if (!points) return;
    std::vector<float> read;
    if (points->is_array() && points->size() == 3) {
        for (const auto& point : *points) {
            // Leaving the loop early keeps `read` shorter than three, which the size test below
            // takes as failure: 0.2, 0.6, 0.5 stops at the third with two read.
            if (!point.is_number()) break;
            const double value = point.get<double>();
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(value >= 0 && value <= 1) || (!read.empty() && value < read.back())) break;
            read.push_back(static_cast<float>(value));
        }
    }
    if (read.size() != 3) {
        f.Warn("'starPoints' is not three increasing fractions from 0 to 1; keeping the defaults");
        return;
    }
    // Replaced in one go, so a bad list never leaves a mix of read and default points.
    starPoints = std::move(read);
}

// The node named by `key` below `node`, or null (warned when named).
Node* LinkedNode(Node& node, UIFields& fields, std::string_view key) {
    // Goes through the RectTransform, so a named node without one counts as not found.
    auto* rect = Linked<engine::RectTransform>(node, fields, key);
    return rect ? &rect->GetNode() : nullptr;
}

// Builds copies of one authored node tree (a thumbnail) with the game's component types.
struct TreeCopier {
    // Owned here, not referenced, since copies can be asked for when the layout being read may be
    // gone.
    nlohmann::json document;
    std::string source;
    engine::Log& log;
    // Declared before `loader`, which is built from it and from `log`; members are initialised in
    // declaration order.
    engine::UIComponentRegistry registry;
    engine::UILoader loader{registry, log};
    TreeCopier(nlohmann::json d, std::string s, engine::Log& l)
        : document(std::move(d)), source(std::move(s)), log(l) {
        // Fills a registry of its own, so a copied tree may use the types registered below. This
        // does not recurse: registering only stores factories, and a copier is made when one of
        // them runs.
        RegisterUIComponentTypes(registry);
    }
    template <class T>
    T* Copy(Node& parent) {
        // Builds a fresh tree under `parent` on each call. A failed build gives null without the
        // error below, which is for a tree whose root lacks T.
        Node* root = loader.Build(parent.GetScene(), document, source, &parent);
        T* component = root ? root->GetComponent<T>() : nullptr;
        if (root && !component) log.Error(source + ": the copied tree has no fitting root");
        return component;
    }
};

}  // namespace

// Has to run before a layout naming these types is built. Each factory handles one component entry
// and finds only the components added earlier on its node, so entries such as StartLevelButton
// depend on their order.
void RegisterUIComponentTypes(engine::UIComponentRegistry& registry) {
    registry.Register("UIBase",
                      [](Node& n, UIFields& f, UIBuildContext&) { AddElement<UIBase>(n, f); });
    registry.Register("UILoading", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& loading = AddElement<UILoading>(n, f);
        loading.textPercent = Linked<engine::Text>(n, f, "textPercent");
        loading.slider = Linked<engine::Slider>(n, f, "slider");
    });
    registry.Register("UIToast", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& toast = AddElement<UIToast>(n, f);
        toast.icon = Linked<engine::Image>(n, f, "icon");
        toast.toastText = Linked<engine::Text>(n, f, "toastText");
        toast.iconSprites = ReadStrings(f, "iconSprites");
    });
    registry.Register("UIWaiting", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& waiting = AddElement<UIWaiting>(n, f);
        waiting.iconRect = Linked<engine::RectTransform>(n, f, "iconRect");
    });
    registry.Register("UINoticePopup", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& notice = AddElement<UINoticePopup>(n, f);
        notice.icon = Linked<engine::Image>(n, f, "icon");
        notice.textTile = Linked<engine::Text>(n, f, "textTile");
        notice.textDescription = Linked<engine::Text>(n, f, "textDescription");
        notice.yesBtn = Linked<engine::Button>(n, f, "yesBtn");
        notice.noBtn = Linked<engine::Button>(n, f, "noBtn");
        notice.sprites = ReadStrings(f, "sprites");
    });
    registry.Register("UIAnimationFade", [](Node& n, UIFields& f, UIBuildContext& context) {
        // The reader holds `f` by reference and must be used before the factory returns;
        // AddAnimation does so and keeps it out of the deferred binding.
        auto& fade = AddAnimation<UIAnimationFade>(
            n, f, context,
            [&f](std::string_view key, float fallback) { return f.Float(key, fallback); });
        fade.canvasGroup = Linked<engine::CanvasGroup>(n, f, "canvasGroup");
        // With no field given, the group on the transition's own node comes before the one on the
        // element's node. A name that fails to link stays null, and the fade then tries the
        // element's node when it runs.
        if (!fade.canvasGroup && !f.Has("canvasGroup"))
            fade.canvasGroup = n.GetComponent<engine::CanvasGroup>();
    });
    registry.Register("UIAnimationPosition", [](Node& n, UIFields& f, UIBuildContext& context) {
        auto& move = AddAnimation<UIAnimationPosition>(
            n, f, context,
            [&f](std::string_view key, engine::Vec2 fallback) { return f.Vector(key, fallback); });
        // No rectangle is read from the layout, so the transition finds the one on its own node at
        // first use.
        move.ease = ReadEase(f);
    });
    registry.Register("UIAnimationScale", [](Node& n, UIFields& f, UIBuildContext& context) {
        auto& scale = AddAnimation<UIAnimationScale>(
            n, f, context, [&f](std::string_view key, engine::Vec3 fallback) {
                return ReadScale(f, key, fallback);
            });
        scale.ease = ReadEase(f);
    });
    registry.Register("StartLevelButton", [](Node& n, UIFields& f, UIBuildContext&) {
        // Adds no component of its own, only a listener on the node's button.
        if (auto* button = n.GetComponent<engine::Button>())
            button->AddListener([] { GameManager::InitLevel(); });
        else
            f.Warn("StartLevelButton needs a Button listed before it on the node");
    });
    // Screens whose creation step wires their widgets get them linked before it runs.
    registry.Register("UIItemReward", [](Node& n, UIFields& f, UIBuildContext&) {
        // The callback works on references to `n` and `f`, so it has to run within this call; the
        // same pattern serves the other screens built this way.
        AddElement<UIItemReward>(n, f, [&](UIItemReward& tile) {
            tile.icon = Linked<engine::Image>(n, f, "icon");
            tile.textValue = Linked<engine::Text>(n, f, "textValue");
            tile.textBonusValue = Linked<engine::Text>(n, f, "textBonusValue");
            if (const std::string bonus = f.String("bonus"); !bonus.empty()) {
                // Searched as a plain node, so unlike LinkedNode it needs no RectTransform.
                // Leaving the field out is allowed and keeps `bonus` as it was.
                tile.bonus = n.Find(bonus);
                if (!tile.bonus) f.Warn("'bonus' names no node '" + bonus + "'");
            }
        });
    });
    registry.Register("UIComboPop", [](Node& n, UIFields& f, UIBuildContext&) {
        // Added directly, as the badge is no UIBase: it has no type, duration or show state to
        // read.
        auto& pop = n.AddComponent<UIComboPop>();
        pop.text = Linked<engine::Text>(n, f, "text");
        pop.group = n.GetComponent<engine::CanvasGroup>();
        // Starts invisible, because the badge's node stays active and an authored alpha of 1 would
        // show it before the first combo.
        if (pop.group)
            pop.group->alpha = 0;
        else
            f.Warn("UIComboPop needs a CanvasGroup listed before it on the node");
        pop.rise = f.Float("rise", pop.rise);
        pop.hold = f.Float("hold", pop.hold);
    });
    registry.Register("UIGameplay", [](Node& n, UIFields& f, UIBuildContext&) {
        AddElement<UIGameplay>(n, f, [&](UIGameplay& hud) {
            hud.pauseBtn = Linked<engine::Button>(n, f, "pauseBtn");
            hud.textLevel = Linked<engine::Text>(n, f, "textLevel");
            hud.scoreText = Linked<engine::Text>(n, f, "scoreText");
            hud.uiItems = LinkedList<UIItemReward>(n, f, "uiItems");
            hud.items = ReadRewards(f, "items");
            hud.undoBtn = Linked<engine::Button>(n, f, "undoBtn");
            hud.refreshBtn = Linked<engine::Button>(n, f, "refreshBtn");
            hud.hintBtn = Linked<engine::Button>(n, f, "hintBtn");
            hud.giftBtn = Linked<engine::Button>(n, f, "giftBtn");
            hud.hardTag = LinkedNode(n, f, "hardTag");
        });
    });
    registry.Register("UIMainMenu", [](Node& n, UIFields& f, UIBuildContext&) {
        AddElement<UIMainMenu>(n, f, [&](UIMainMenu& menu) {
            menu.tapTopPlay = Linked<engine::Button>(n, f, "tapTopPlay");
            menu.settingButton = Linked<engine::Button>(n, f, "settingButton");
            menu.rateButton = Linked<engine::Button>(n, f, "rateButton");
            menu.giftButton = Linked<engine::Button>(n, f, "giftButton");
            menu.dailyRewardButton = Linked<engine::Button>(n, f, "dailyRewardButton");
            menu.themeButton = Linked<engine::Button>(n, f, "themeButton");
            menu.levelText = Linked<engine::Text>(n, f, "levelText");
            menu.dailyDay = Linked<engine::Text>(n, f, "dailyDay");
            menu.dailyMonth = Linked<engine::Text>(n, f, "dailyMonth");
            menu.hardTag = LinkedNode(n, f, "hardTag");
            if (const std::string highlight = f.String("dailyHighLight"); !highlight.empty()) {
                menu.dailyHighLight = n.Find(highlight);
                if (!menu.dailyHighLight)
                    f.Warn("'dailyHighLight' names no node '" + highlight + "'");
            }
        });
    });
    registry.Register("LevelSlider", [](Node& n, UIFields& f, UIBuildContext& context) {
        auto& bar = n.AddComponent<LevelSlider>();
        bar.slider = Linked<engine::Slider>(n, f, "slider");
        bar.textLevel = Linked<engine::Text>(n, f, "textLevel");
        // Keeps a null for a star that is missing, so the third star stays at index 2 when the
        // second is absent.
        for (const std::string& name : ReadStrings(f, "Stars")) {
            Node* star = n.Find(name);
            auto* image = star ? star->GetComponent<engine::Image>() : nullptr;
            if (!image) f.Warn("'Stars' names no Image node '" + name + "'");
            bar.Stars.push_back(image);
        }
        ReadStarPoints(f, bar.starPoints);
        // The marks can only be placed once the whole screen exists.
        context.AfterBuild([&bar] { bar.SetStarsPosition(); });
    });
    registry.Register("MovingSliderComponent", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& fill = n.AddComponent<MovingSliderComponent>();
        fill.bar = Linked<engine::RectTransform>(n, f, "bar");
        // Set after `bar` is linked, so the setter has the bar at hand; a layout without the field
        // starts at 0.
        fill.SetfillValue(f.Float("fillValue", 0));
    });
    registry.Register("UIDailyItem", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& item = n.AddComponent<UIDailyItem>();
        item.dayText = Linked<engine::Text>(n, f, "dayText");
        item.amountText = Linked<engine::Text>(n, f, "amountText");
        item.icon = Linked<engine::Image>(n, f, "icon");
        item.background = Linked<engine::Image>(n, f, "background");
        item.clearImage = LinkedNode(n, f, "clearImage");
        item.nextDay = LinkedNode(n, f, "nextDay");
        item.clamp = Linked<engine::Button>(n, f, "clamp");
        item.burst = Linked<engine::ParticleBurst>(n, f, "burst");
        // Ties the button to this one cell: each cell adds its own listener, and pressing the
        // button calls GetReward on that cell.
        if (item.clamp) item.clamp->AddListener([&item] { item.GetReward(); });
    });
    registry.Register("UIPopupDailyReward", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& popup = AddElement<UIPopupDailyReward>(n, f);
        for (const std::string& name : ReadStrings(f, "items")) {
            Node* cell = n.Find(name);
            UIDailyItem* item = cell ? cell->GetComponent<UIDailyItem>() : nullptr;
            if (!item) f.Warn("'items' names no daily cell '" + name + "'");
            popup.items.push_back(item);
        }
        const std::vector<std::string> backgrounds = ReadStrings(f, "spritesItemBackground");
        // Stops at the shorter of the two: extra names are ignored, and slots without a name keep
        // their defaults. With one name, only slot 0 can change.
        for (size_t i = 0; i < popup.spritesItemBackground.size() && i < backgrounds.size(); ++i)
            popup.spritesItemBackground[i] = backgrounds[i];
        popup.close = Linked<engine::Button>(n, f, "close");
        popup.collectBtn = Linked<engine::Button>(n, f, "collectBtn");
        popup.collectedNote = LinkedNode(n, f, "collectedNote");
        popup.Init();
    });
    registry.Register("DailyRewardButton", [](Node& n, UIFields& f, UIBuildContext&) {
        if (auto* button = n.GetComponent<engine::Button>())
            button->AddListener([] { UIManager::DailyReward(); });
        else
            f.Warn("DailyRewardButton needs a Button listed before it on the node");
    });

    registry.Register("UIPause", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& pause = AddElement<UIPause>(n, f);
        // A list, so one screen can have several back buttons; a bad name leaves a null among
        // them.
        pause.BackBtn = LinkedList<engine::Button>(n, f, "BackBtn");
        pause.settingBtn = Linked<engine::Button>(n, f, "settingBtn");
        pause.continueBtn = Linked<engine::Button>(n, f, "continueBtn");
        pause.restartBtn = Linked<engine::Button>(n, f, "restartBtn");
        pause.homeBtn = Linked<engine::Button>(n, f, "homeBtn");
        // Runs after the links above, since a listener can only go on a button that is already
        // known.
        pause.WireButtons();
    });
    registry.Register("UISetting", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& setting = AddElement<UISetting>(n, f);
        setting.BackBtn = LinkedList<engine::Button>(n, f, "BackBtn");
        setting.rateBtn = Linked<engine::Button>(n, f, "rateBtn");
        setting.howBtn = Linked<engine::Button>(n, f, "howBtn");
        setting.themesBtn = Linked<engine::Button>(n, f, "themesBtn");
        setting.policyBtn = Linked<engine::Button>(n, f, "policyBtn");
        setting.music = Linked<engine::Slider>(n, f, "music");
        setting.sound = Linked<engine::Slider>(n, f, "sound");
        setting.musicImage = Linked<engine::Image>(n, f, "musicImage");
        setting.soundImage = Linked<engine::Image>(n, f, "soundImage");
        setting.musicSprites = ReadStrings(f, "musicSprites");
        setting.soundSprites = ReadStrings(f, "soundSprites");
        setting.vibration = Linked<engine::Toggle>(n, f, "vibration");
        setting.optionsBtn = Linked<engine::Button>(n, f, "optionsBtn");
        setting.WireControls();
    });
    registry.Register("UIHowToPlay", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& guide = AddElement<UIHowToPlay>(n, f);
        guide.BackBtn = LinkedList<engine::Button>(n, f, "BackBtn");
        guide.nextBtn = Linked<engine::Button>(n, f, "nextBtn");
        guide.prevBtn = Linked<engine::Button>(n, f, "prevBtn");
        guide.nextLabel = Linked<engine::Text>(n, f, "nextLabel");
        // Unlike the other lists, null entries are dropped, so `pages` holds real nodes only and
        // its length is the number found: three names with one bad give two pages.
        for (engine::RectTransform* page : LinkedList<engine::RectTransform>(n, f, "pages"))
            if (page) guide.pages.push_back(&page->GetNode());
        guide.dots = LinkedList<engine::Image>(n, f, "dots");
        guide.WireButtons();
        // Puts the guide on its first page, after pages, dots and labels are linked.
        guide.ShowPage(0);
    });
    registry.Register("UITip", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& tip = AddElement<UITip>(n, f);
        tip.tipText = Linked<engine::Text>(n, f, "tipText");
        tip.icon = Linked<engine::Image>(n, f, "icon");
    });
    registry.Register("UIOptions", [](Node& n, UIFields& f, UIBuildContext& context) {
        auto& options = AddElement<UIOptions>(n, f);
        options.BackBtn = LinkedList<engine::Button>(n, f, "BackBtn");
        options.list = Linked<engine::RectTransform>(n, f, "list");
        const nlohmann::json* row = f.Raw("optionRow");
        if (row && row->is_object()) {
            // Shared ownership lets the callback be copied, as std::function requires, while the
            // copier stays at one address; its loader was built from the registry inside it.
            auto copier = std::make_shared<TreeCopier>(*row, f.Where() + "/optionRow", f.GetLog());
            options.copyRow = [copier](Node& parent) { return copier->Copy<UIOptionRow>(parent); };
        } else {
            f.Warn("'optionRow' is not a node object");
        }
        options.WireButtons();
        // The rows are added once the build is over, when `copyRow` has been set from a usable
        // template.
        context.AfterBuild([&options] { options.BuildRows(); });
    });
    registry.Register("UIOptionRow", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& row = n.AddComponent<UIOptionRow>();
        row.label = Linked<engine::Text>(n, f, "label");
        row.toggle = Linked<engine::Toggle>(n, f, "toggle");
    });
    registry.Register("AdminTools", [](Node& n, UIFields& f, UIBuildContext&) {
        // No UIBase here, so the shared element fields are not read.
        auto& tools = n.AddComponent<AdminTools>();
        tools.panel = LinkedNode(n, f, "panel");
        tools.addUndo = Linked<engine::Button>(n, f, "addUndo");
        tools.addRefresh = Linked<engine::Button>(n, f, "addRefresh");
        tools.addHint = Linked<engine::Button>(n, f, "addHint");
        tools.showBanner = Linked<engine::Button>(n, f, "showBanner");
        tools.showIntersitial = Linked<engine::Button>(n, f, "showIntersitial");
        tools.loadIntersitial = Linked<engine::Button>(n, f, "loadIntersitial");
        tools.showVideoReward = Linked<engine::Button>(n, f, "showVideoReward");
        tools.close = Linked<engine::Button>(n, f, "close");
        tools.testMode = Linked<engine::Toggle>(n, f, "testMode");
        tools.textMode = Linked<engine::Text>(n, f, "textMode");
        tools.WireButtons();
    });
    registry.Register("UIRate", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& rate = AddElement<UIRate>(n, f);
        rate.notnowBtn = Linked<engine::Button>(n, f, "notnowBtn");
        rate.rateBtn = Linked<engine::Button>(n, f, "rateBtn");
        rate.WireButtons();
    });
    registry.Register("UIThumbButton", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& thumb = n.AddComponent<UIThumbButton>();
        thumb.button = n.GetComponent<engine::Button>();
        if (!thumb.button) f.Warn("UIThumbButton needs a Button listed before it on the node");
        thumb.image = Linked<engine::Image>(n, f, "image");
        thumb.deactive = LinkedNode(n, f, "deactive");
        thumb.select = LinkedNode(n, f, "select");
        thumb.badge = LinkedNode(n, f, "badge");
        thumb.label = Linked<engine::Text>(n, f, "label");
    });
    registry.Register("UITabs", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& tabs = n.AddComponent<UITabs>();
        tabs.tabView = Linked<engine::RectTransform>(n, f, "tabView");
        tabs.tabContents = Linked<engine::RectTransform>(n, f, "tabContents");
        tabs.tabFocus = Linked<engine::RectTransform>(n, f, "tabFocus");
        tabs.tabs = LinkedList<engine::RectTransform>(n, f, "tabs");
        tabs.tabButtons = LinkedList<engine::Button>(n, f, "tabButtons");
        tabs.tweenDuration = f.Float("tweenDuration", tabs.tweenDuration);
        // A `dragArea` that is named but not found does not fall back to the node's own area; only
        // leaving the field out does.
        auto* area = f.Has("dragArea") ? Linked<engine::DragArea>(n, f, "dragArea")
                                       : n.GetComponent<engine::DragArea>();
        if (!area) f.Warn("UITabs finds no DragArea to swipe on");
        tabs.SetDragArea(area);
    });
    registry.Register("UITheme", [](Node& n, UIFields& f, UIBuildContext& context) {
        auto& theme = AddElement<UITheme>(n, f);
        theme.close = Linked<engine::Button>(n, f, "close");
        // Links the UITabs component itself, so the tabs must already have been built when this
        // factory runs.
        theme.Tab = Linked<UITabs>(n, f, "Tab");
        theme.background = Linked<engine::Image>(n, f, "background");
        const nlohmann::json* item = f.Raw("themeItemButton");
        if (item && item->is_object()) {
            auto copier =
                std::make_shared<TreeCopier>(*item, f.Where() + "/themeItemButton", f.GetLog());
            theme.copyTemplate = [copier](Node& parent) {
                return copier->Copy<UIThumbButton>(parent);
            };
            // The template itself sits hidden under the screen, as every copy's model.
            context.AfterBuild([&theme, &n] {
                // Built by the same callback that makes later copies and added under the screen's
                // node. It can be null when the template has no UIThumbButton on its root, hence
                // the test.
                theme.themeItemButton = theme.copyTemplate(n);
                if (theme.themeItemButton) theme.themeItemButton->GetNode().SetActive(false);
            });
        } else {
            f.Warn("'themeItemButton' is not a node object");
        }
        theme.WireButtons();
    });
    registry.Register("UIGameComplete", [](Node& n, UIFields& f, UIBuildContext&) {
        AddElement<UIGameComplete>(n, f, [&](UIGameComplete& screen) {
            screen.Stars = LinkedList<engine::Image>(n, f, "Stars");
            screen.starFxs = LinkedList<engine::ParticleBurst>(n, f, "starFxs");
            screen.otherFx = Linked<engine::ParticleBurst>(n, f, "otherFx");
            screen.clarmBtn = Linked<engine::Button>(n, f, "clarmBtn");
            screen.nextBtn = Linked<engine::Button>(n, f, "nextBtn");
            screen.homeBtn = Linked<engine::Button>(n, f, "homeBtn");
            screen.uiItemRewards = LinkedList<UIItemReward>(n, f, "uiItemRewards");
            screen.rewardsCaption = LinkedNode(n, f, "rewardsCaption");
            screen.clarmLabel = Linked<engine::Text>(n, f, "clarmLabel");
        });
    });
    registry.Register("UIGameOver", [](Node& n, UIFields& f, UIBuildContext&) {
        // The screen's widgets are filled in by the callback, before AddElement goes on to read
        // type, duration and the other shared fields.
        AddElement<UIGameOver>(n, f, [&](UIGameOver& screen) {
            screen.Restart = Linked<engine::Button>(n, f, "Restart");
            screen.homeBtn = Linked<engine::Button>(n, f, "homeBtn");
            screen.WatchVideo = Linked<engine::Button>(n, f, "WatchVideo");
            screen.Rate = Linked<engine::Button>(n, f, "Rate");
            screen.textContinue = Linked<engine::Text>(n, f, "textContinue");
            screen.ShowMe = Linked<engine::Button>(n, f, "ShowMe");
            screen.panel = Linked<engine::RectTransform>(n, f, "panel");
            screen.buttonRow = Linked<engine::RectTransform>(n, f, "buttonRow");
        });
    });
}

}  // namespace tessera
