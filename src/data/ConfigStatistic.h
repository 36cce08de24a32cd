#pragma once
// The player's progress counters and booster stock, each one plain value of the engine's
// preference store under a fixed key: the store is the only copy that counts, so every read
// sees the latest write and values written in one run are read back in the next. While no
// instance lives, getters return their defaults and setters do nothing.
#include <string>

#include "core/BaseSingleton.h"
#include "engine/core/DateTime.h"

namespace tessera {

class ConfigStatistic : public BaseSingleton<ConfigStatistic> {
  public:
    // `value` + `amount` held within the int range, for counting up a stored value: a counter or
    // stock already at its highest stays there instead of overflowing.
    static int Sum(int value, int amount);

    // Current level number, default 1; the setter raises NoticeCenter::LevelUpdateEvent.
    static int Level();
    static void SetLevel(int value);
    static int Score();
    static void SetScore(int value);
    static int PlayCount();
    static void SetPlayCount(int value);
    static int WinCount();
    static void SetWinCount(int value);
    static int LoseCount();
    static void SetLoseCount(int value);
    // Losses of the level that is current at the moment of the call.
    static int LoseLevelCount();
    static void SetLoseLevelCount(int value);
    static int AdsInstitialCount();
    static void SetAdsInstitialCount(int value);
    static int AdsVideoRewardCount();
    static void SetAdsVideoRewardCount(int value);
    static int TotalRate();
    static void SetTotalRate(int value);
    static int TotalRateActive();
    static void SetTotalRateActive(int value);
    static int RequestRateSuccess();
    static void SetRequestRateSuccess(int value);

    // Booster stock. Stored unchanged (no clamping); each setter raises
    // NoticeCenter::OnItemChanged with the kind and the new total, also when it did not change.
    static int Hint();
    static void SetHint(int value);
    static int Undo();
    static void SetUndo(int value);
    static int Refresh();
    static void SetRefresh(int value);

    // Whether the reward of level `level` (a level record's ID) was claimed; claims are forever.
    static bool IsGetReward(int level);
    static void CheckLevelReward(int level);

    // The last periodic gift, stored as the signed 64-bit date-time form; 0001-01-01 when unset.
    static engine::DateTime GetGiftTime();
    static void SetGiftTime(engine::DateTime dateTime);

    // Game time (seconds) at which the component was created; memory only.
    static float TimePlay();
    static void SetTimePlay(float value);

    const std::string KEY_LEVEL = "cfs-level-";
    const std::string KEY_SCORE = "cfs-score-";
    const std::string KEY_TimePlay = "cfs-TimePlay-";
    const std::string KEY_PlayCount = "cfs-PlayCount-";
    const std::string KEY_WinCount = "cfs-WinCount-";
    const std::string KEY_LoseLevelCount = "cfs-LoseLevelCount-";
    const std::string KEY_LoseCount = "cfs-LoseCount-";
    const std::string KEY_Ads1 = "cfs-Ads1-";
    const std::string KEY_AdsVideo = "cfs-KEY_AdsVideo-";
    const std::string KEY_TotalRate = "cfs-KEY_TotalRate-";
    const std::string KEY_RateActiveCount = "cfs-KEY_RateActiveCount-";
    const std::string KEY_RequestRateSuccess = "cfs-KEY_RequestRateSuccess-";
    const std::string KEY_Hint = "cfs-hint-";
    const std::string KEY_Undo = "cfs-Undo-";
    const std::string KEY_Refresh = "cfs-Refresh-";
    const std::string KEY_Level_check = "cfs-level-check";
    const std::string KEY_Gift_Time = "cfs-KEY_Gift_Time-";

    int adsInstitialCount = 0;
    int adsVideoRewardCount = 0;

  protected:
    void Awake() override;

  private:
    static std::string GiftTime();
    static void SetGiftTime(const std::string& value);

    int level = 1;
    int score = 0;
    float timePlay = 0;
    int playCount = 0;
    int winCount = 0;
    int loseLevelCount = 0;
    int loseCount = 0;
};

}  // namespace tessera
