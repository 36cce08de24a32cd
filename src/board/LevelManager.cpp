#include "board/LevelManager.h"

#include "board/JsonHelper.h"
#include "core/ItemType.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "engine/Engine.h"

namespace tessera {

void LevelManager::Awake() {
    if (!RegisterSingleton()) return;
}

void LevelManager::Update() {}

void LevelManager::LoadGameData() {
    auto* self = Instance();
    if (!self) return;
    auto& engine = self->GetEngine();
    const auto text = engine.resources.LoadText("Level");
    std::string problem;
    self->LevelDatas =
        text ? JsonHelper::FromUnFixJson<Level>(*text, &problem) : std::vector<Level>{};
    if (!text)
        engine.log.Error("Level catalogue: the resource \"Level\" is missing");
    else if (!problem.empty())
        engine.log.Error("Level catalogue: " + problem);
    engine.log.Info("Load: " + std::to_string(self->LevelDatas.size()) + " Level");

    NoticeCenter::OnItemChanged.Raise({static_cast<int>(ItemType::Undo), ConfigStatistic::Undo()});
    NoticeCenter::OnItemChanged.Raise({static_cast<int>(ItemType::Hint), ConfigStatistic::Hint()});
    NoticeCenter::OnItemChanged.Raise(
        {static_cast<int>(ItemType::Refresh), ConfigStatistic::Refresh()});
    NoticeCenter::LevelUpdateEvent.Raise(ConfigStatistic::Level());
}

}  // namespace tessera
