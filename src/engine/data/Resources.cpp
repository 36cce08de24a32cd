/*
 * Maps asset names to paths under one root folder and loads whole files from there, refusing names
 * that would lead outside it. It also tracks folders that arrive later: DeliverLater registers one
 * with its fetch, RequestDeliveries starts the fetches, Delivered records the outcome and
 * DeliveryOf reports it. Path and LoadText do not consult that state, so callers have to ask
 * first.
 */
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
        // Whole components are compared, so "a..b" passes, while "a/../b" is refused even though
        // it stays inside.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

Resources::Resources(std::filesystem::path assetsDir, Log& log)
    : root_(std::move(assetsDir)), log_(log) {}

std::optional<std::filesystem::path> Resources::Path(std::string_view name,
                                                     std::string_view extension) const {
    // The extension is appended after the name was checked, so a slash in it could add unchecked
    // components.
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
    // Opening a directory as a stream can succeed on some systems, hence the test for a regular
    // file.
    if (std::filesystem::is_regular_file(*path, ec)) in.open(*path, std::ios::binary);
    if (!in.is_open()) {
        log_.Error("Resources: cannot read \"" + std::string(name) + "\" (" + path->string() + ")");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(*path, ec);
    std::string text(ec ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Catches a file that shrank after it was measured. An empty file is no error and gives an
    // empty string.
    if (ec || in.gcount() != static_cast<std::streamsize>(text.size())) {
        log_.Error("Resources: error reading " + path->string());
        return std::nullopt;
    }
    return text;
}

void Resources::DeliverLater(std::string folder, std::function<void()> fetch) {
    late_[std::move(folder)] = LateFolder{std::move(fetch)};
}

void Resources::Delivered(std::string_view folder, bool ok) {
    const auto it = late_.find(folder);
    if (it == late_.end()) return;
    it->second.state = ok ? Delivery::Here : Delivery::Failed;
    if (ok)
        log_.Info("Resources: \"" + std::string(folder) + "\" arrived");
    else
        log_.Warning("Resources: \"" + std::string(folder) +
                     "\" could not be downloaded; it is asked for again when it is needed");
}

void Resources::RequestDeliveries() {
    for (auto& [folder, late] : late_) {
        // A failed folder is asked for again; one already asked for and still coming is not.
        if (late.state == Delivery::Here || (late.asked && late.state == Delivery::Coming))
            continue;
        // Set before the fetch, so a fetch that reports through Delivered at once is not
        // overwritten.
        late.state = Delivery::Coming;
        late.asked = true;
        if (late.fetch) late.fetch();
    }
}

Delivery Resources::DeliveryOf(std::string_view name) const {
    // The folder is the part before the first slash: "music/a.ogg" looks up "music". Unregistered
    // folders count as here.
    const auto it = late_.find(name.substr(0, name.find('/')));
    return it == late_.end() ? Delivery::Here : it->second.state;
}

}  // namespace engine
