#pragma once
// How long the process has run: from the kernel's record of its start (resolution one clock tick,
// usually 10 ms), so start-up figures include loading the program and its libraries; in a web
// page, from its navigation.
namespace tessera {

double SecondsSinceProcessStart();

}  // namespace tessera
