#pragma once
// The game's usage events, each carrying a snapshot of the statistics counters read at the
// moment of logging, sent to the engine's analytics sink. Fire-and-forget; nothing is sent while
// no instance lives.
#include <string>

#include "core/BaseSingleton.h"

namespace tessera {

class AnalyticManager : public BaseSingleton<AnalyticManager> {
  public:
    static void LogGameStart();
    static void LogLevelStart();
    static void LogWin();
    static void LogLose();
    static void LogRate();
    static void LogRequestSuccess();
    // Accepted and not sent.
    static void LogRateError(const std::string& v);
    static void LogAdsInstitials();
    static void LogAdsVideoReward();
};

}  // namespace tessera
