/*
 * Checks where FindAssetsDir looks, and in what order, against a throwaway folder tree made anew
 * for each case in the table.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "app/Options.h"

namespace fs = std::filesystem;

namespace {

// A fake install tree: PREFIX/bin next to PREFIX/share/tessera, or a build folder with assets/.
class Tree {
  public:
    // dir_ is declared before root_ because root_ is initialised from its path; the temporary
    // folder belongs to the Tree and is made with it.
    Tree() : dir_("options"), root_(dir_.path()) { fs::create_directories(root_ / "bin"); }
    fs::path Bin() const { return root_ / "bin"; }
    fs::path Make(const fs::path& rel) const {
        fs::create_directories(root_ / rel);
        return root_ / rel;
    }

  private:
    engine::test::TempDir dir_;
    fs::path root_;
};

}  // namespace

TEST(Options, AssetsComeFromTheOptionThenTheInstallThenTheBuildFolder) {
    struct Case {
        const char* name;
        bool installed, built, given;
        const char* expected;  // relative to the tree, or the given folder
    };
    const Case cases[] = {
        {"given wins over both", true, true, true, "given"},
        {"installed beside the binary", true, true, false, "share/tessera"},
        {"build folder", false, true, false, "bin/assets"},
        {"neither: the installed place, for the message", false, false, false, "share/tessera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        if (c.installed) tree.Make("share/tessera");
        if (c.built) tree.Make("bin/assets");
        // An empty path means the option was not given.
        const fs::path given = c.given ? tree.Make("given") : fs::path();
        // The bin/.. part folds away, so share/tessera is expected directly under the tree's root.
        // Both sides are normalised because paths are compared by their text, not by the folder
        // they reach.
        const fs::path expected = (tree.Bin() / ".." / c.expected).lexically_normal();
        EXPECT_EQ(tessera::FindAssetsDir(given, tree.Bin()).lexically_normal(), expected);
    }
    EXPECT_EQ(tessera::FindAssetsDir("assets", "/nowhere"), fs::current_path() / "assets")
        << "a relative folder is taken from the working folder once, not again for each picture";
}
