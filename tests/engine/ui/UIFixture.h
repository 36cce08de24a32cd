#pragma once
// A scene with one canvas, a recording renderer and a UI system, plus helpers that build boxes
// and drive the pointer frame by frame.
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::test {

class UIFixture : public ::testing::Test {
  protected:
    UIFixture() { log.SetEchoToStderr(false); }

    // A node with an Image filling the rect at `position` (top left, design pixels) of `size`.
    Node& Box(std::string name, Vec2 position, Vec2 size, Node* parent = nullptr) {
        Node& node = scene.CreateNode(std::move(name), parent ? parent : &canvasNode);
        auto& rt = node.AddComponent<RectTransform>();
        rt.pivot = {0, 0};
        rt.SetFixed({0, 0}, size, position);
        node.AddComponent<Image>();
        return node;
    }

    void Frame() {
        input.BeginFrame(1.0 / 60);
        ui.Update(input, 1.0 / 60);
    }
    void Down(Vec2 p) {
        input.BeginFrame(1.0 / 60);
        input.Pointer(0, TouchPhase::Began, p);
        ui.Update(input, 1.0 / 60);
    }
    void MoveTo(Vec2 p) {
        input.BeginFrame(1.0 / 60);
        input.Pointer(0, TouchPhase::Moved, p);
        ui.Update(input, 1.0 / 60);
    }
    void Up(Vec2 p) {
        input.BeginFrame(1.0 / 60);
        input.Pointer(0, TouchPhase::Ended, p);
        ui.Update(input, 1.0 / 60);
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }

    Log log;
    Scene scene;
    RecordingRenderer renderer;
    Input input;
    UISystem ui{scene, renderer, log};
    Node& canvasNode = scene.CreateNode("Canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
};

}  // namespace engine::test
