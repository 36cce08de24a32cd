// tessera_synth OUTPUT_DIR: writes the game's sound clips, one "<name>.wav" each, into OUTPUT_DIR.
// The output depends only on this program, so every build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Recipes.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessera_synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tessera_synth: cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const synth::Recipe& recipe : synth::Recipes()) {
        const std::filesystem::path file = dir / (recipe.name + ".wav");
        if (!synth::WriteWav(file, recipe.render().samples())) {
            std::fprintf(stderr, "tessera_synth: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
