/*
 * Ages the touch list once a frame, then merges pointer events into it by finger id, keeping one
 * entry per finger. BeginFrame has to run before the frame's events arrive, because it erases
 * finished touches and clears the keys.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame(double realDelta) {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
            t.phase = TouchPhase::Stationary;
            t.deltaTime = 0;
        }
        // Began and Moved touches restart from zero above, so a finger held still over 0.02 s
        // frames reads 0.02, 0.04, 0.06.
        t.deltaTime += realDelta;
    }
    // Postponed ends come after the ageing loop, so their deltaTime stays 0. The touch remains
    // listed with its final phase this frame and is erased by the next BeginFrame.
    for (const Touch& end : endsNextFrame_)
        for (Touch& t : touches_)
            if (t.fingerId == end.fingerId) {
                t.position = end.position;
                t.phase = end.phase;
                t.deltaTime = 0;
            }
    endsNextFrame_.clear();
    keys_.clear();
}

void Input::Pointer(int fingerId, TouchPhase phase, Vec2 position) {
    // A press takes the pointer: what it rested on is not hovered until it moves again.
    if (phase == TouchPhase::Began) hover_.reset();
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        touches_.push_back({fingerId, position, phase, 0});
        return;
    }
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (ending && it->phase == TouchPhase::Began) {
        endsNextFrame_.push_back({fingerId, position, phase, 0});
        return;
    }
    // A Stationary event leaves deltaTime running, since nothing about the touch changed.
    if (phase != TouchPhase::Stationary) it->deltaTime = 0;
    it->position = position;
    it->phase = phase;
}

bool Input::KeyPressed(Key key) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const KeyPress& k) { return k.key == key; });
}

bool Input::KeyPressed(Key key, bool shift) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const KeyPress& k) { return k.key == key && k.shift == shift; });
}

}  // namespace engine
