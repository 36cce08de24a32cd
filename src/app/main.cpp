#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#ifdef __EMSCRIPTEN__
#include "app/web/PageApp.h"
#endif

int main(int argc, char** argv) {
    // Under a file size limit a write past it would end the game; ignored, the write fails and
    // the save store, the log and the analytics each report it and carry on.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef __GLIBC__
    // Freed pictures go back to the system at once: glibc raises its mmap threshold to the
    // largest block freed so far, so after the start's theme pictures every texture-sized buffer
    // came from the heap, whose top is trimmed only past 32 MiB free. Nothing is allocated in a
    // steady frame, so the system calls this costs fall on loading alone.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = tessera::ParseOptions(args);
    if (!parsed.errors.empty()) {
        for (const auto& error : parsed.errors) std::cerr << "tessera: " << error << '\n';
        std::cerr << "Try tessera --help\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << tessera::HelpText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << tessera::VersionText();
        return 0;
    }
    auto app = tessera::App::Create(parsed.options);
    if (!app) return 1;
#ifdef __EMSCRIPTEN__
    return tessera::RunInPage(std::move(app));
#endif
    return parsed.options.headless ? app->RunHeadless(std::cin, std::cout) : app->RunWindow();
}
