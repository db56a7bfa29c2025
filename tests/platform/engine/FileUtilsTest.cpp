/*
 * Checks how file names become full paths and how files are read, written, renamed and removed,
 * against real files in a scratch folder. Names go through the search paths and then the resource
 * root, and both hits and misses are cached until purged, so a test that changes files behind a
 * looked-up name must purge before it asks again. Writes are expected to replace a file whole or
 * leave it alone. The last test covers a check on paths alone, which decides whether a reference
 * stays inside the content folders.
 */
#include "platform/engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/support/FileUtilsScope.h"
#include "platform/engine/support/LogCapture.h"

using engine::FileUtils;

namespace {

// Gives each test the shared FileUtils instance together with a scope that holds its scratch
// folder. In these tests the resource root is "assets/" and the writable folder is "data/" inside
// that scratch folder.
class FileUtilsTest : public ::testing::Test {
protected:
    FileUtils* files = FileUtils::getInstance();
    FileUtilsScope scope;
};

}  // namespace

// The same name is placed in several folders with different contents, so the path that comes back
// shows which folder won.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderWithTheResourceRootLast) {
    const std::string root = scope.scratch.path() + "assets/";
    const std::string outside = scope.scratch.path() + "outside/";
    scope.asset("hd/both.png", "hd");
    scope.asset("both.png", "root");
    scope.asset("rootonly.png", "root");
    scope.asset("sd/sdonly.png", "sd");
    scope.scratch.put("outside/far.png", "far");
    // One relative path has no closing slash and the other has, and both must work. The absolute
    // one is not joined to the root.
    files->setSearchPaths({"hd", outside, "sd/"});

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"both.png", root + "hd/both.png"},       // the first search path wins over the root
        {"rootonly.png", root + "rootonly.png"},  // root is the last resort
        {"sdonly.png", root + "sd/sdonly.png"},   // a later relative search path
        {"far.png", outside + "far.png"},         // an absolute search path is used as it is
        {"nowhere.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;

    // True puts the path at the front, although "sd/" is already in the list, so sd now wins over
    // hd.
    files->addSearchPath("sd", true);
    scope.asset("sd/both.png", "sd");
    // The loop above cached the hd answer for both.png. Without the purge that answer could hide
    // the new order and the new file.
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("both.png"), root + "sd/both.png");
    // The path was given as "sd" and is stored with its closing slash.
    EXPECT_EQ(files->getSearchPaths().front(), "sd/");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAreWhenTheFileExists) {
    std::string file = scope.scratch.put("abs/x.txt", "x");
    EXPECT_TRUE(files->isAbsolutePath(file));
    EXPECT_FALSE(files->isAbsolutePath("x.txt"));
    EXPECT_EQ(files->fullPathForFilename(file), file);
    EXPECT_EQ(files->fullPathForFilename(scope.scratch.path() + "abs/missing.txt"), "");
    EXPECT_EQ(files->fullPathForFilename(scope.scratch.path() + "abs"), "") << "a folder is not a file";
    // Absolute lookups always see the disk: files in the writable folder change under us.
    std::remove(file.c_str());
    EXPECT_FALSE(files->isFileExist(file));
}

// A relative root must be made absolute when it is set. If it were resolved at each lookup, the
// second chdir would break every later read.
TEST_F(FileUtilsTest, ARelativeRootGivesFullPathsThatReadBack) {
    scope.asset("configs/table.json", "[1]");
    // With a null buffer getcwd allocates the result itself, which is why it is freed below.
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    const std::string previous = cwd;
    std::free(cwd);
    ASSERT_EQ(::chdir(scope.scratch.path().c_str()), 0);
    files->setResourceRoot("assets");  // as a player starting the game from its folder
    // The working folder belongs to the whole process, so it is put back before the checks, and
    // other tests are not affected if one fails.
    ASSERT_EQ(::chdir(previous.c_str()), 0);

    const std::string full = files->fullPathForFilename("configs/table.json");
    EXPECT_TRUE(files->isAbsolutePath(full)) << full;
    EXPECT_EQ(files->getStringFromFile(full), "[1]") << "a full path handed out is a valid input";
    EXPECT_EQ(files->getStringFromFile("configs/table.json"), "[1]") << "the root stays put after chdir";
}

TEST_F(FileUtilsTest, CachedLookupsHoldUntilPurged) {
    std::string hdCopy = scope.asset("hd/a.png", "hd");
    files->setSearchPaths({"hd"});
    ASSERT_EQ(files->fullPathForFilename("a.png"), hdCopy);
    EXPECT_FALSE(files->isFileExist("late.png"));

    // Behind the cache's back: the hd copy goes, a root copy and a new file appear.
    std::remove(hdCopy.c_str());
    std::string rootCopy = scope.asset("a.png", "root");
    scope.asset("late.png", "late");
    // A cached path can name a file that is already gone, as here, so a path from a lookup is no
    // proof that the file can be read.
    EXPECT_EQ(files->fullPathForFilename("a.png"), hdCopy) << "lookups are cached";
    EXPECT_FALSE(files->isFileExist("late.png")) << "misses are cached too";

    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("a.png"), rootCopy);
    EXPECT_TRUE(files->isFileExist("late.png"));
    EXPECT_EQ(files->getStringFromFile("a.png"), "root");
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmptyWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(files->getStringFromFile("missing.json"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.bin").empty());
    // Two failed reads, one as text and one as bytes, make two lines: one for each call.
    EXPECT_EQ(log.count("FILE"), 2u);
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsThroughAnAtomicWrite) {
    // The explicit length keeps all five bytes: a, zero, b, 0xff and newline. Without it the
    // string would stop at the zero byte.
    std::string bytes("a\0b\xff\n", 5);
    std::string target = files->getWritablePath() + "blob.bin";
    ASSERT_TRUE(files->writeStringToFile(bytes, target));
    std::vector<uint8_t> data = files->getDataFromFile(target);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files->getStringFromFile(target), bytes);
}

TEST_F(FileUtilsTest, AnInterruptedWriteLeavesTheOldContent) {
    const std::string dir = files->getWritablePath();
    const std::string target = dir + "UserDefault.json";
    ASSERT_TRUE(files->writeStringToFile("old", target));

    // What a crash between writing the temp file and the rename leaves behind.
    scope.scratch.put("data/UserDefault.json.tmp", "half-writ");
    scope.scratch.put("data/UserDefault.json.1.0.tmp", "half");
    EXPECT_EQ(files->getStringFromFile(target), "old");

    // Temp files left over from an earlier run must not block a later write.
    ASSERT_TRUE(files->writeStringToFile("new", target));
    EXPECT_EQ(files->getStringFromFile(target), "new");
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++entries;
    }
    // The three are the target and the two leftovers put there above, which the write neither
    // reuses up nor removes.
    EXPECT_EQ(entries, 3u) << "a successful write leaves no temp file of its own";

    LogCapture log;
    // Writing does not create missing parent folders. The call returns false and logs once, so
    // callers need createDirectory first.
    EXPECT_FALSE(files->writeStringToFile("x", dir + "no/such/folder/file.txt"));
    EXPECT_EQ(log.count("FILE"), 1u);
}

TEST_F(FileUtilsTest, FoldersAreMadeOnTheWayAndFilesRenamedAndRemoved) {
    std::string nested = scope.scratch.path() + "one/two/three";
    EXPECT_TRUE(files->createDirectory(nested));
    EXPECT_TRUE(files->createDirectory(nested)) << "an existing folder is fine";
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    std::string from = scope.scratch.put("one/a.txt", "a");
    std::string to = scope.scratch.path() + "one/b.txt";
    EXPECT_TRUE(files->renameFile(from, to));
    EXPECT_FALSE(files->isFileExist(from));
    EXPECT_EQ(files->getStringFromFile(to), "a");
    EXPECT_TRUE(files->removeFile(to));
    // The second removal finds nothing and reports false, so the result tells whether a file was
    // really removed.
    EXPECT_FALSE(files->removeFile(to));
}

// None of these files is created, so the answer rests on the path alone and says nothing about
// existence. A relative path that climbs out is refused even when it would land in a search
// folder: "../outside/far.png" fails although the absolute form passes. In the last row the 33
// bytes include a zero after the first 12, and the name is refused instead of being cut there.
TEST_F(FileUtilsTest, AContentReferenceStaysInsideTheAssetsAndTheSearchFolders) {
    const std::string root = scope.scratch.path() + "assets/";
    const std::string outside = scope.scratch.path() + "outside/";
    files->setSearchPaths({"anims", outside});
    struct Case {
        std::string path;
        bool inside;
    } cases[] = {
        {"configs/stage/tiles.tsx", true},
        {"anims/../images/page.png", true},  // climbs within the assets
        {"./images/x.png", true},
        {root + "images/x.png", true},
        {root + "images/../configs/bows.json", true},
        {outside + "far.png", true},  // an absolute search path is the game's own folder
        {"../outside/far.png", false},
        {"../../../../etc/passwd", false},
        {"images/../../x", false},
        {"/etc/passwd", false},
        {root + "../outside2/x.png", false},
        {root.substr(0, root.size() - 1) + "-evil/x.png", false},  // a folder beside whose name begins alike
        {"", false},
        {std::string("images/x.png\0/../../../etc/passwd", 33), false},
    };
    for (const Case& c : cases) EXPECT_EQ(files->isInsideContent(c.path), c.inside) << c.path;
}
