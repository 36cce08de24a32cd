#pragma once
// The game in a web page: the window loop driven by the browser's frames, the save folder
// mirrored to IndexedDB, and the headless driver's protocol offered to the page's script
// (`tessera.command(line)` answers the same JSON as the desktop driver).
#include <memory>

#include "app/App.h"

namespace tessera {

// Keeps `app` for the life of the page, starts the browser's frame loop and returns at once.
int RunInPage(std::unique_ptr<App> app);

}  // namespace tessera
