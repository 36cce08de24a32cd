#pragma once
// The game's tuning values, read through class-wide accessors so their source can change without
// touching callers. Values are fixed for the run except the running level's star count and the
// continues left. While there is no instance the accessors read the defaults.
#include <string>
#include <string_view>

#include "core/BaseSingleton.h"

namespace tessera {

class GameConfigs : public BaseSingleton<GameConfigs> {
  public:
    // The values of one configuration; the defaults are those in force unless set otherwise.
    struct Values {
        float AdsTime = 60;     // minimum game-time seconds between two interstitials
        float levelTime = 180;  // a level's time limit, seconds
        float timeBonus = 3;    // seconds given back for each cleared group
        int rebornCount = 2;    // continues granted at start-up and after every won level
    };

    GameConfigs() = default;
    explicit GameConfigs(const Values& values);

    static float AdsTime();
    static float levelTime();
    static float timeBonus();
    static int RebornCount();

    // The star count (0 to 3) the running level would earn now; 3 to begin with.
    static int levelStar();
    // Stores the star count and raises NoticeCenter::LevelStarChange when it changed.
    static void SetLevelStar(int value);

    // Continues left until the next refill.
    static int RebornRemain() { return rebornRemain; }
    static void SetRebornRemain(int value) { rebornRemain = value; }

    // Remote lookups by key. No remote source is connected: each answers false and leaves
    // `value` zero or empty.
    static bool GetRemoteIntValue(std::string_view key, int& value);
    static bool GetRemoteFloatValue(std::string_view key, float& value);
    static bool GetRemoteStringValue(std::string_view key, std::string& value);

  private:
    Values values;
    int _levelStar = 3;
    static inline int rebornRemain = 0;
};

}  // namespace tessera
