// The `quiverline` command started from any folder: a stage map dumps without an assets folder,
// and a relative --writable folder is the one beside the player, kept from one start to the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "desktop/RunCommand.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("quiverline-anywhere-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(RunAnywhere, DumpMapNeedsNoAssetsFolder) {
    const fs::path folder = freshFolder("dump");
    const fs::path fixtures = fs::path(QUIVERLINE_FIXTURES_DIR) / "stage";
    fs::copy_file(fixtures / "map_csv.tmx", folder / "map_csv.tmx");
    fs::copy_file(fixtures / "props.tsx", folder / "props.tsx");
    ASSERT_FALSE(fs::exists(folder / "assets"));
    const CommandResult run = runCommand("cd " + folder.string() + " && env -u QUIVERLINE_ASSETS " +
                                         QUIVERLINE_BINARY + " --dump-map map_csv.tmx");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\"mapSize\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"props\""), std::string::npos) << "the tileset beside the map is read";
    fs::remove_all(folder);
}

TEST(RunAnywhere, ARelativeWritableFolderIsBesideThePlayerAndKeepsItsSettings) {
    const fs::path folder = freshFolder("writable");
    fs::create_directories(folder / "save");
    // The player chose Vietnamese; a start that cannot find this file would store English again.
    const std::string settings = "{\n    \"game_language\": \"1\"\n}\n";
    std::ofstream(folder / "save" / "UserDefault.json") << settings;
    const std::string command = "cd " + folder.string() + " && " + QUIVERLINE_BINARY +
                                " --headless --frames 5 --assets " + QUIVERLINE_SOURCE_DIR +
                                "/assets --writable save";
    for (int start = 0; start < 2; ++start) {
        const CommandResult run = runCommand(command);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    EXPECT_EQ(readFile(folder / "save" / "UserDefault.json"), settings);
    EXPECT_TRUE(fs::exists(folder / "save" / "data.db"));
    fs::remove_all(folder);
}
