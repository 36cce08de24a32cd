#pragma once
// The shared enumerations and records of the game, in one include.
#include "core/GameState.h"
#include "core/ItemType.h"
#include "core/LevelReward.h"
#include "core/NoticeType.h"
#include "core/ResponseType.h"
#include "core/ToastType.h"
#include "core/UIObjectState.h"
#include "core/UIObjectType.h"
