#pragma once
// Fits the orthographic size of the game camera to each new board, and again whenever the screen
// changes size, so that the board takes at most the fraction maxBoardViewRatio of the design
// screen's width and height as it stands on the real screen (the UI's scale to fit), its height
// allowance grown by as much as the HUD stands taller than the design on a tall phone, a small
// board no closer than minOrthographicSize; places the board's middle in its band between the
// HUD's top bar and boosters, then announces the size. With the "largeTiles" switch on, tiles are
// never drawn smaller than a fingertip at the screen's density; a board that then overflows its
// band scrolls (ScrollBy).
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "scene/HudFrame.h"

namespace tessera {

class GameCamera : public engine::Component {
  public:
    engine::Camera* gameCamera = nullptr;  // borrowed
    engine::Vec2 maxBoardViewRatio{0.95f, 0.475f};
    // The board's node, placed after each fit so the middle of the board's tiles sits
    // `boardCenterInView` half heights of the design screen above the HUD's middle (the camera's
    // centre unless a notch or a home indicator moves it): inside the band between the top bar
    // and the booster buttons, where every tile can be tapped.
    engine::Node* boardCenter = nullptr;
    float boardCenterInView = 0.1724f;
    // Whether a node on the board is on its way somewhere (a tile flying back from the tray, or
    // changing places in a shuffle): on a refit it keeps its place in the world and flies on
    // from there, rather than jumping with the board. May stay empty.
    std::function<bool(const engine::Node&)> inFlight;
    // Draws the board; while the board scrolls, only its band is drawn, so rows passing under
    // the HUD and the boosters do not show between their buttons. Borrowed, may stay null.
    engine::WorldRenderer* world = nullptr;
    // The design screen: the board's band and the HUD around it are laid out on it, and it is
    // fitted to the real screen as the UI is (on a taller screen, the HUD stretched to the safe
    // area's height).
    engine::Vec2 screenSize{1080, 1920};
    // The closest fit, world units: a small board's tiles grow to this camera size and no
    // further, so a level of a few tiles does not fill the screen with them.
    float minOrthographicSize = 3.95f;
    // Large tiles: the least tile width, millimetres on the screen.
    float fingertipMillimetres = 9;
    // How far a finger may move and still tap, millimetres; beyond it a touch scrolls.
    float tapSlopMillimetres = 1.5f;

    // `size`: the span of the board's tiles, world units; `offset`: where the span's middle lies
    // relative to the board node.
    void onBoardSizeChange(engine::Vec2 size, engine::Vec2 offset);

    // Whether the board is larger than its band and can be scrolled (large tiles only).
    bool Scrolls() const { return overflow_.x > 0 || overflow_.y > 0; }
    // Moves the board by `delta` world units, no farther than brings its edge row into the band.
    void ScrollBy(engine::Vec2 delta);
    engine::Vec2 Scroll() const { return scroll_; }
    // The tap slop in world units at the current fit.
    float TapSlop() const;

  protected:
    void Awake() override;

  private:
    // Fits the board last announced to the screen as it is now; `keptScroll` (world units)
    // keeps a scrolled board where it was, as far as the new fit lets it scroll, instead of
    // showing its top rows.
    void Fit(std::optional<engine::Vec2> keptScroll);
    void PlaceBoard();
    // Where the middle of the board's band lies from the camera's centre at camera size `size`,
    // world units (y up), on the screen of the last fit.
    engine::Vec2 BandMiddle(float size) const;
    float PixelsPerMillimetre() const;

    engine::Subscription boardSubscription_;
    engine::Subscription optionSubscription_;
    engine::Subscription screenSubscription_;
    bool fitted_ = false;
    engine::Vec2 size_, offset_;  // the board last announced
    engine::Vec2 overflow_;       // how far the board reaches past its band on each side
    engine::Vec2 scroll_;
    HudFrame frame_;  // where the HUD stood at the last fit
};

}  // namespace tessera
