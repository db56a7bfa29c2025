// Where the command finds its assets without --assets: the setting, a checkout, the installed game.
#include "desktop/AssetFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds small folder trees under a fresh temporary root and hands their paths to the lookup as
// setting, starting folder and command path, checking which assets folder comes back. Each test
// creates only the folders its case needs, so a folder left out is as much a part of the case as
// one made. The root is removed after every test, and the last check needs no tree because it asks
// about the running program itself.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ql-assets-XXXXXX").string();
        // mkdtemp overwrites the X's inside this buffer, so the root can be taken from it only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path folder(const std::string& relative) {
        fs::create_directories(root / relative);
        return root / relative;
    }
    fs::path root;
};

TEST_F(AssetFolderTest, TheSettingThenACheckoutThenTheInstalledGame) {
    const fs::path checkout = folder("checkout");
    folder("checkout/assets");
    const fs::path elsewhere = folder("home");
    folder("usr/share/quiverline");
    folder("usr/games");
    const std::string installedCommand = (root / "usr/games/quiverline").string();
    const std::string installed = (root / "usr/share/quiverline").string();

    // The setting wins without a check that it exists, even with a usable checkout at hand.
    EXPECT_EQ(findAssetsFolder("/no/such/folder", checkout, installedCommand), "/no/such/folder");
    EXPECT_EQ(findAssetsFolder(nullptr, checkout, installedCommand), (checkout / "assets").string());
    EXPECT_EQ(findAssetsFolder("", elsewhere, installedCommand), installed);
    // usr/bin is not created here: the command's path alone leads to usr/share/quiverline.
    EXPECT_EQ(findAssetsFolder(nullptr, elsewhere, (root / "usr/bin/quiverline").string()), installed);
}

TEST_F(AssetFolderTest, NothingFoundGivesNoFolder) {
    const fs::path elsewhere = folder("home");
    folder("opt/games");
    // opt/games exists but opt/share does not, so the command's path leads nowhere.
    EXPECT_EQ(findAssetsFolder(nullptr, elsewhere, (root / "opt/games/quiverline").string()), "");
    EXPECT_EQ(findAssetsFolder(nullptr, elsewhere, ""), "");
    EXPECT_EQ(findAssetsFolder(nullptr, "", ""), "");
}

TEST(ExecutablePath, IsThisTestProgram) {
    const std::string path = executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).filename(), "desktop_tests");
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
