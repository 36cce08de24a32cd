#pragma once
// The state of a UI element's show and hide transitions.
#include <cstdint>
#include <string_view>

namespace tessera {

enum class UIObjectState : int32_t {
    None = -1,
    Init = 0,
    Hide = 1,
    HideComplete = 2,
    Show = 3,
    ShowComplete = 4,
    WaitToDo = 5,
    Doing = 6,
};

// The member name ("ShowComplete"); "Unknown" for a value outside the enumeration.
constexpr std::string_view ToString(UIObjectState state) {
    switch (state) {
        case UIObjectState::None:
            return "None";
        case UIObjectState::Init:
            return "Init";
        case UIObjectState::Hide:
            return "Hide";
        case UIObjectState::HideComplete:
            return "HideComplete";
        case UIObjectState::Show:
            return "Show";
        case UIObjectState::ShowComplete:
            return "ShowComplete";
        case UIObjectState::WaitToDo:
            return "WaitToDo";
        case UIObjectState::Doing:
            return "Doing";
    }
    return "Unknown";
}

}  // namespace tessera
