#pragma once
// The page's script and the game: what the page calls in (a driver command line, the page being
// hidden or shown) and what the game tells it (started). Handlers are set once, before the page
// can call; a call before then answers that the game has not started.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Canvas.h"

namespace engine::web {

struct PageHandlers {
    std::function<std::string(std::string_view)> command;  // one line in, one JSON answer out
    std::function<void()> hidden;
    std::function<void()> shown;
    // A folder asked for with FetchFolder is in place (ok), or could not be downloaded.
    std::function<void(std::string_view folder, bool ok)> delivered;
};

void SetPageHandlers(PageHandlers handlers);
// Resolves the page's `tessera.ready`.
void TellPageStarted();
// The picture now behind the game (a file of the page's file system): the page paints its own
// background and the browser's bar in its colours, and keeps them for the next start.
void TellPageBackdrop(const std::string& picture);
// Asks the page to download the assets folder `folder` (the site's `<folder>.data`) into `dir`
// of its file system; it answers through the `delivered` handler.
void FetchFolder(const std::string& folder, const std::string& dir);
// Whether the page made the game's WebGL context to preserve its buffer between frames.
bool CanvasKeepsPicture();
// The canvas's edges a phone covers (its notch, its home indicator), canvas pixels, as the page
// reads them from the browser's safe-area insets; none on a screen without them.
SafeInsets CanvasSafeInsets();
// Seconds since the page's navigation began.
double SecondsSinceNavigation();

}  // namespace engine::web
