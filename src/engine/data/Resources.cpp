#include "engine/data/Resources.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Lexical check, so symbolic links placed inside the assets folder on purpose still work.
bool IsContained(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name()) return false;
    for (const std::filesystem::path& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

Resources::Resources(std::filesystem::path assetsDir, Log& log)
    : root_(std::move(assetsDir)), log_(log) {}

std::optional<std::filesystem::path> Resources::Path(std::string_view name,
                                                     std::string_view extension) const {
    if (!IsContained(name) || extension.find('/') != std::string_view::npos) {
        log_.Error("Resources: refused \"" + std::string(name) + std::string(extension) +
                   "\" (outside the assets folder)");
        return std::nullopt;
    }
    return root_ / (std::string(name) + std::string(extension));
}

std::optional<std::string> Resources::LoadText(std::string_view name,
                                               std::string_view extension) const {
    std::optional<std::filesystem::path> path = Path(name, extension);
    if (!path) return std::nullopt;
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(*path, ec)) in.open(*path, std::ios::binary);
    if (!in.is_open()) {
        log_.Error("Resources: cannot read \"" + std::string(name) + "\" (" + path->string() + ")");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(*path, ec);
    std::string text(ec ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (ec || in.gcount() != static_cast<std::streamsize>(text.size())) {
        log_.Error("Resources: error reading " + path->string());
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
