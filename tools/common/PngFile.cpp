/*
 * Encodes pixels as PNG in memory and then writes the finished bytes to disk. Encoding comes
 * first, so a picture that cannot be encoded leaves an existing file at the path untouched.
 */
#include "PngFile.h"

#include <SDL_image.h>

#include <fstream>

#include "SdlSurface.h"

namespace tessera::tools {

std::optional<std::string> EncodePng(const PixelImage& image, std::string* error) {
    const SurfacePtr surface = BorrowSurface(image);
    // A failed surface also leaves `memory` null, so the one check below covers both failures.
    SDL_RWops* memory = surface ? SDL_AllocRW() : nullptr;
    if (memory == nullptr) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // A growing memory stream: the PNG writer only ever appends through it.
    std::string bytes;
    // The callbacks are plain function pointers and cannot capture, so the string travels in the
    // stream's user data. It must outlive the stream.
    memory->hidden.unknown.data1 = &bytes;
    memory->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written here, not the number of bytes.
        return count;
    };
    memory->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    memory->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    memory->size = [](SDL_RWops*) -> Sint64 { return -1; };
    memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The last argument, 1, hands the stream over to be closed by this call, and the close
    // callback frees it.
    if (IMG_SavePNG_RW(surface.get(), memory, 1) != 0) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

bool WritePng(const PixelImage& image, const std::string& path, std::string* error) {
    const std::optional<std::string> bytes = EncodePng(image, error);
    if (!bytes) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), std::streamsize(bytes->size()));
    // Closing before the check flushes the buffer, so a write that fails only then is still
    // reported.
    out.close();
    if (!out && error) *error = "cannot write the file";
    return bool(out);
}

}  // namespace tessera::tools
