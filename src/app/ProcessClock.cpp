#include "app/ProcessClock.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

namespace tessera {

double SecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
    // A page's clock starts at its navigation.
    return engine::web::SecondsSinceNavigation();
#endif
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // Field 22 (starttime) counts clock ticks since boot; the fields after the command name's
    // closing parenthesis start at field 3.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; ++index)
        if (index == 22) {
            startTicks = std::stoull(field);
            break;
        }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(startTicks) / ticksPerSecond;
}

}  // namespace tessera
