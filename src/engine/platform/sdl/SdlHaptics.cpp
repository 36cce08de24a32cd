/*
 * Settles on one rumble device at construction and sends each effect to it. Impact and Vibrate
 * only choose a strength, a low-motor share and a duration; Rumble plays them on whichever device
 * was kept. The search runs once, so a device plugged in later is not picked up.
 */
#include "engine/platform/sdl/SdlHaptics.h"

#include <algorithm>
#include <string>

namespace engine {

SdlHaptics::SdlHaptics(Log& log) {
    hapticSystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    for (int i = 0; hapticSystem_ && i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // SDL_HapticRumblePlay needs a successful rumble init first, so a device failing either
        // test is closed and the next index tried.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
            SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    // Controllers are looked at only when no haptic device was kept, so at most one of the two
    // pointers is set.
    controllerSystem_ = !haptic_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    for (int i = 0; controllerSystem_ && i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            controller_ = controller;
        } else if (controller) {
            SDL_GameControllerClose(controller);
        }
    }
    if (haptic_) {
        log.Info(std::string("haptics: rumble on ") + SDL_HapticName(SDL_HapticIndex(haptic_)));
    } else if (controller_) {
        const char* name = SDL_GameControllerName(controller_);
        log.Info(std::string("haptics: rumble on controller ") + (name ? name : "(unnamed)"));
    } else {
        log.Info("haptics: no rumble device, haptics off");
    }
}

SdlHaptics::~SdlHaptics() {
    // Devices close before their subsystems quit, and each quit matches an init that succeeded,
    // since SDL counts them.
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (hapticSystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Impact(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            Rumble(0.25f, 0.0f, 15);
            break;
        case HapticImpact::Medium:
            Rumble(0.5f, 0.5f, 30);
            break;
        case HapticImpact::Heavy:
            Rumble(0.85f, 1.0f, 50);
            break;
    }
}

void SdlHaptics::Vibrate() {
    Rumble(1.0f, 1.0f, 400);
}

void SdlHaptics::Rumble(float strength, float lowShare, Uint32 milliseconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (haptic_) {
        SDL_HapticRumblePlay(haptic_, strength, milliseconds);
    } else if (controller_) {
        // Light taps feel crisper on the small high-frequency motor, heavy ones on the big one.
        const auto level = [](float v) {
            return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF);
        };
        // The low-frequency motor comes first. A Medium impact (0.5, share 0.5) gives low 0.25,
        // level 16383, and high 0.5, level 32767; the haptic path above ignores the share.
        SDL_GameControllerRumble(controller_, level(strength * lowShare), level(strength),
                                 milliseconds);
    }
}

}  // namespace engine
