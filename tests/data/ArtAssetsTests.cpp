/*
 * Checks the shipped skin and theme catalogues against the rules for choosable items, then their
 * pictures. LoadCatalogue parses the JSON, ExpectChoosableItems tests the part common to both, and
 * each test goes on to its own fields. Theme pictures are opened through PngSize, which reads only
 * the start of the file, while skin pictures are compared by name alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace {

nlohmann::json LoadCatalogue(const std::string& file) {
    std::ifstream in(std::string(TESSERA_ASSETS_DIR) + "/" + file);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which
    // callers must test before they use the result.
    return nlohmann::json::parse(in, nullptr, false);
}

struct PictureSize {
    std::uint32_t width;
    std::uint32_t height;
};

// Reads the size from a PNG's header chunk; none when the file is missing or not a PNG.
std::optional<PictureSize> PngSize(const std::string& relative) {
    // Binary mode keeps the line-ending bytes inside the PNG signature from being translated.
    std::ifstream in(std::string(TESSERA_ASSETS_DIR) + "/" + relative, std::ios::binary);
    // Covers the 8-byte signature, the chunk length and type of 4 bytes each, then width at offset
    // 16 and height at offset 20.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header) ||
        std::string(header + 12, header + 16) != "IHDR") {
        return std::nullopt;
    }
    // PNG stores its integers with the highest byte first: 00 00 04 38 is 4 * 256 + 56 = 1080.
    auto bigEndian = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    return PictureSize{bigEndian(16), bigEndian(20)};
}

// What every choosable catalogue item must hold for the managers to load and choose it.
void ExpectChoosableItems(const nlohmann::json& catalogue) {
    ASSERT_TRUE(catalogue.is_object());
    EXPECT_FALSE(catalogue.value("key", "").empty());
    ASSERT_TRUE(catalogue["items"].is_array());
    for (std::size_t i = 0; i < catalogue["items"].size(); ++i) {
        const nlohmann::json& item = catalogue["items"][i];
        SCOPED_TRACE(item.dump());
        // An id is the item's position written as text, so inserting or reordering items means
        // renumbering both ids.
        EXPECT_EQ(item.value("id", ""), std::to_string(i));
        EXPECT_EQ(item["saveInfo"].value("id", ""), std::to_string(i));
        EXPECT_TRUE(item["saveInfo"]["isUnlock"].is_boolean());
        EXPECT_FALSE(item.value("key", "").empty());
        EXPECT_FALSE(item.value("name", "").empty());
        EXPECT_FALSE(item.value("sprite", "").empty());
    }
}

TEST(ArtAssetsTests, SkinsOfferFiveSkinsOfTwentyFourDistinctPictures) {
    const nlohmann::json skins = LoadCatalogue("skins.json");
    ASSERT_FALSE(skins.is_discarded());
    ExpectChoosableItems(skins);
    ASSERT_GE(skins["items"].size(), 5u);
    for (const nlohmann::json& skin : skins["items"]) {
        SCOPED_TRACE(skin.value("name", ""));
        std::set<std::string> pictures;
        for (const nlohmann::json& picture : skin["tileSprite"]) {
            ASSERT_TRUE(picture.is_string());
            EXPECT_FALSE(picture.get<std::string>().empty());
            // The insert reports false for a name already in the set, so a repeated picture fails
            // here and does not count towards the 24 below.
            EXPECT_TRUE(pictures.insert(picture.get<std::string>()).second)
                << picture.get<std::string>() << " appears twice";
        }
        EXPECT_GE(pictures.size(), 24u);
    }
}

TEST(ArtAssetsTests, ThemesNamePortraitPicturesThatTheBuildPainted) {
    const nlohmann::json themes = LoadCatalogue("themes.json");
    ASSERT_FALSE(themes.is_discarded());
    ExpectChoosableItems(themes);
    ASSERT_GE(themes["items"].size(), 6u);
    for (const nlohmann::json& theme : themes["items"]) {
        for (const char* field : {"sprite", "thumbnail"}) {
            const std::string path = theme.value(field, "");
            SCOPED_TRACE(path);
            const std::optional<PictureSize> size = PngSize(path);
            ASSERT_TRUE(size.has_value()) << "missing or not a PNG";
            // Cross-multiplying avoids the rounding of a division: 1080 x 1920 gives 17280 on both
            // sides.
            EXPECT_EQ(size->width * 16, size->height * 9) << "not 9:16 portrait";
        }
        // The optional can be read without a test because the loop above has already ended the
        // test if this same sprite had no size.
        EXPECT_GE(PngSize(theme.value("sprite", ""))->width, 1080u);
    }
}

}  // namespace
