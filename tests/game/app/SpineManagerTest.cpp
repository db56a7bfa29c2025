// The skeleton cache: one read per skeleton and scale, the packed file first, no caching of
// failures, atlas names from the parameters, textures made on the main thread whoever loads, and
// dropping what no node draws from with the atlases and textures only it used.
#include "game/app/SpineManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "TempSettingsFolder.h"
#include "platform/engine/Director.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/support/LogCapture.h"
#include "platform/engine/support/ScratchFolder.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

// Opens in binary so that the page image comes through byte for byte. A file that cannot be opened
// gives an empty string, not an error, so a wrong name only shows later, in the test that needs
// the content.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QUIVERLINE_FIXTURES_DIR) + "/skeleton/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The cache under test is one object for the whole process, so it is cleared before and after each
// test. The folder belongs to the fixture object, which gtest builds anew per test, so files
// written by one test are not there for the next.
class SpineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        cache().clear();
        // The scout skeleton with its atlas and page image, as the game's assets would hold it.
        for (const char* file : {"scout.json", "scout.atlas", "scout.png"}) {
            folder.write(std::string("anims/") + file, fixture(file));
        }
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance().clear();  // nodes go before the data they point into
        // Loads may leave texture work queued for the main thread. It runs here, while the atlases
        // it fills still exist; the cache is cleared only afterwards.
        engine::MainThreadQueue::getInstance().drain();
        cache().clear();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    static SpineManager& cache() { return *Singleton<SpineManager>::_singleton; }
    // The purge makes the next lookup go back to the disk instead of answering from what was found
    // before the file was deleted.
    void remove(const std::string& relative) {
        std::filesystem::remove(folder.dir() + relative);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // A one-bone skeleton on the scout atlas whose root bone is named `root`.
    static std::string tiny(const char* root) {
        // The name goes in twice because the slot has to refer to the bone by it. It is pasted in
        // unescaped, so it must not hold quotes. The attachment draws region scout/head, so a
        // skeleton made here needs an atlas with that region.
        return std::string(R"({"bones": [{"name": ")") + root + R"("}], "slots": [{"name": "s", "bone": ")" +
               root +
               R"(", "attachment": "head"}], "skins": {"default": {"s": {"head": {"region": "scout/head"}}}}})";
    }

    TempSettingsFolder folder;
};

TEST_F(SpineManagerTest, SecondNodeSharesTheDataReadTheFirstTime) {
    skeleton::SkeletonNode* first = cache().newAnim("scout", 1.0f);
    ASSERT_NE(first, nullptr);
    remove("anims/scout.json");  // a second read would now fail
    skeleton::SkeletonNode* second = cache().newAnim("scout", 1.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Two separate nodes, one shared data object: the pointers are compared, not the contents.
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    EXPECT_EQ(cache().getCachedSkeletonCount(), 1u);
}

TEST_F(SpineManagerTest, EachScaleIsCachedUnderItsOwnKeyOverOneAtlas) {
    EXPECT_EQ(SpineManager::cacheKey("scout", 1.0f), "scout_1.000000");
    EXPECT_EQ(SpineManager::cacheKey("scout", 0.5f), "scout_0.500000");
    skeleton::SkeletonData* full = cache().loadSkelData("scout", 1.0f);
    skeleton::SkeletonData* half = cache().loadSkelData("scout", 0.5f);
    ASSERT_TRUE(full && half);
    EXPECT_NE(full, half);
    // The scale is worked into the data while it is read: a bone at y 80 sits at 80 * 0.5 = 40 in
    // the half-size copy. That is why two scales cannot share one entry, while the atlas can serve
    // both.
    EXPECT_EQ(full->bones[2].y, 80.0f);
    EXPECT_EQ(half->bones[2].y, 40.0f);
    EXPECT_EQ(cache().loadSkelData("scout", 0.5f), half);
    EXPECT_EQ(cache().getCachedSkeletonCount(), 2u);
    EXPECT_EQ(cache().getCachedAtlasCount(), 1u);
}

TEST_F(SpineManagerTest, PackedFileIsReadWhenBothExist) {
    folder.write("anims/pick.atlas", fixture("scout.atlas"));
    // The two files differ in the name of their root bone, so bones[0] tells which of them was
    // read.
    folder.write("anims/pick.json", tiny("from_text"));
    const std::vector<uint8_t> packed = skeleton::SkeletonJson::packSkel(tiny("from_packed"));
    // Built from an iterator range, so zero bytes inside the packed data do not cut the string
    // short.
    folder.write("anims/pick.skel", std::string(packed.begin(), packed.end()));
    skeleton::SkeletonData* data = cache().loadSkelData("pick", 1.0f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->bones[0].name, "from_packed");
}

TEST_F(SpineManagerTest, FailedLoadIsNotCachedSoALaterCallTriesAgain) {
    EXPECT_EQ(cache().newAnim("late", 1.0f), nullptr);
    EXPECT_EQ(cache().getCachedSkeletonCount(), 0u);
    folder.write("anims/late.atlas", fixture("scout.atlas"));
    EXPECT_EQ(cache().loadSkelData("late", 1.0f), nullptr) << "an atlas alone is not a skeleton";
    folder.write("anims/late.json", tiny("root"));
    EXPECT_NE(cache().newAnim("late", 1.0f), nullptr);
    EXPECT_EQ(cache().getCachedSkeletonCount(), 1u);
}

TEST_F(SpineManagerTest, ParametersNameTheAtlasAndAreReadOnce) {
    // One entry for each case: an atlas of another name, no atlas (the skeleton's own name is
    // used), and no skeleton name, which must not spoil the entries before it.
    folder.write(
        "configs/skel-params.json",
        R"([{"name": "scout_red", "atlasName": "scout"}, {"name": "solo"}, {"atlasName": "nameless"}])");
    cache().load();
    EXPECT_EQ(cache().getAtlasName("scout_red"), "scout");
    EXPECT_EQ(cache().getAtlasName("solo"), "solo");
    EXPECT_EQ(cache().getAtlasName("unlisted"), "unlisted");
    folder.write("configs/skel-params.json", R"([{"name": "scout_red", "atlasName": "other"}])");
    cache().load();
    EXPECT_EQ(cache().getAtlasName("scout_red"), "scout") << "read only while empty";
    // No scout_red.atlas is written, so this load can only succeed through the atlas name from the
    // parameters.
    folder.write("anims/scout_red.json", fixture("scout.json"));
    skeleton::SkeletonNode* red = cache().newAnim("scout_red", 1.0f);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->setSkin("red"));
    EXPECT_EQ(cache().getCachedAtlasCount(), 1u) << "scout_red drew from the scout atlas";
}

// A skeleton or atlas named from outside the assets (the scout, readable there, would otherwise
// load) is refused with one line, and nothing is cached.
TEST_F(SpineManagerTest, NamesThatLeaveTheAssetsAreRefused) {
    ScratchFolder outside;
    for (const char* file : {"scout.json", "scout.atlas", "scout.png"}) outside.put(file, fixture(file));
    // Climbing above the root directory stays at the root, so more steps up than needed do no
    // harm. The scratch path has to begin and end with a slash for the joined name to reach the
    // scout files.
    const std::string escape = "../../../../../../../../../../.." + outside.path() + "scout";
    LogCapture log;
    EXPECT_EQ(cache().newAnim(escape, 1.0f), nullptr);
    EXPECT_EQ(cache().getCachedSkeletonCount(), 0u);
    EXPECT_EQ(cache().getCachedAtlasCount(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "SKELETON: skeleton '" + escape + "' lies outside the assets folder; refused");

    log.lines.clear();
    folder.write("configs/skel-params.json",
                 "[{\"name\": \"scout_far\", \"atlasName\": \"" + escape + "\"}, {\"name\": \"solo\"}]");
    cache().load();
    EXPECT_EQ(cache().getAtlasName("scout_far"), "scout_far") << "the entry is dropped";
    EXPECT_EQ(cache().getAtlasName("solo"), "solo");
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with start position 0 can only match at the very beginning, which makes this a prefix
    // test.
    EXPECT_EQ(log.lines[0].rfind("SKELETON: configs/skel-params.json: atlas '", 0), 0u) << log.lines[0];
}

// The scout's page texture alive anywhere in the process.
bool scoutPageAlive() {
    bool alive = false;
    // Walks the live textures instead of asking the texture cache, so a page held only by an atlas
    // is found too.
    engine::Texture2D::forEachLive([&alive](const engine::Texture2D& texture) {
        const std::string& path = texture.getPath();
        // The length is checked first because size() - 9 would wrap around for a shorter path.
        alive = alive || (path.size() >= 9 && path.compare(path.size() - 9, 9, "scout.png") == 0);
    });
    return alive;
}

TEST_F(SpineManagerTest, UnusedSkeletonsGoWithTheAtlasesAndTexturesOnlyTheyUsed) {
    folder.write("anims/tiny.json", tiny("root"));
    folder.write("configs/skel-params.json", R"([{"name": "tiny", "atlasName": "scout"}])");
    cache().load();
    skeleton::SkeletonNode* drawn = cache().newAnim("scout", 1.0f);
    ASSERT_NE(drawn, nullptr);
    // Without this reference, clearing the pool below would destroy the node and leave the scout
    // skeleton unused as well.
    drawn->retain();
    ASSERT_NE(cache().loadSkelData("tiny", 1.0f), nullptr);
    ASSERT_NE(cache().loadSkelData("tiny", 0.5f), nullptr);
    engine::AutoreleasePool::getInstance().clear();
    // Only nodes count as users; loading data without making a node does not.
    EXPECT_EQ(drawn->getSkeletonData()->getUserCount(), 1);
    const size_t bytesAll = cache().getCachedSkeletonBytes();

    // Both scales of the unused one go; the atlas stays for the skeleton still drawn.
    EXPECT_EQ(cache().removeUnused(), 2u);
    EXPECT_EQ(cache().getCachedSkeletonCount(), 1u);
    EXPECT_EQ(cache().getCachedAtlasCount(), 1u);
    EXPECT_LT(cache().getCachedSkeletonBytes(), bytesAll);
    EXPECT_GT(cache().getCachedSkeletonBytes(), 0u);
    EXPECT_NE(drawn->findSlot("head")->getAttachment(), nullptr) << "the drawn skeleton keeps its regions";

    // A name the next screens load again stays too, unused or not.
    drawn->release();
    ASSERT_NE(cache().loadSkelData("tiny", 1.0f), nullptr);
    // The scout lost its last node with the release above, so it is the one removed. Tiny has no
    // node either but is kept by name, and it keeps the shared atlas alive.
    EXPECT_EQ(cache().removeUnused({"tiny"}), 1u);
    EXPECT_EQ(cache().getCachedSkeletonCount(), 1u);
    EXPECT_EQ(cache().getCachedAtlasCount(), 1u);

    // Once nothing draws from the atlas, its page texture goes as soon as the texture cache lets go.
    EXPECT_EQ(cache().removeUnused(), 1u);
    EXPECT_EQ(cache().getCachedAtlasCount(), 0u);
    EXPECT_EQ(cache().getCachedSkeletonBytes(), 0u);
    EXPECT_TRUE(scoutPageAlive()) << "still in the texture cache";
    engine::TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_FALSE(scoutPageAlive());
    // And it loads again when asked for.
    EXPECT_NE(cache().newAnim("scout", 1.0f), nullptr);
}

TEST_F(SpineManagerTest, TexturesAreMadeOnTheMainThreadEvenWhenATaskLoads) {
    skeleton::SkeletonData* data = nullptr;
    std::thread task([&data] { data = cache().loadSkelData("scout", 1.0f); });
    // Joining first makes it safe to read the plain pointer the task wrote.
    task.join();
    ASSERT_NE(data, nullptr);
    skeleton::Atlas* atlas = cache().loadSkelAtlas("scout");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPages()[0].texture, nullptr) << "not on the task's thread";
    // Runs the queued texture work on this thread, which plays the main thread here.
    engine::MainThreadQueue::getInstance().drain();
    ASSERT_NE(atlas->getPages()[0].texture, nullptr);
    skeleton::SkeletonNode* node = skeleton::SkeletonNode::create(data);
    const auto* head = node->findSlot("head")->getAttachment();
    ASSERT_NE(head, nullptr);
    // The attachment was read before the page had a texture, yet it must show the one made later.
    EXPECT_EQ(static_cast<const skeleton::RegionAttachment*>(head)->getTexture(),
              atlas->getPages()[0].texture);
}

TEST_F(SpineManagerTest, TaskAndMainThreadFillingAtOnceAgreeOnEveryEntry) {
    std::vector<std::string> names;
    std::string params = "[";
    for (int i = 0; i < 6; ++i) {
        names.push_back("copy" + std::to_string(i));
        folder.write("anims/" + names.back() + ".json", fixture("scout.json"));
        // The comma goes before every entry but the first, giving [{"name": "copy0", ...},{"name":
        // "copy1", ...}] once the bracket is closed.
        params += std::string(i ? "," : "") + R"({"name": ")" + names.back() + R"(", "atlasName": "scout"})";
    }
    folder.write("configs/skel-params.json", params + "]");
    cache().load();
    // Sized up front and one per thread, so neither thread touches or reallocates what the other
    // writes.
    std::vector<skeleton::SkeletonData*> fromTask(names.size()), fromMain(names.size());
    std::thread task([&] {
        for (size_t i = 0; i < names.size(); ++i) fromTask[i] = cache().loadSkelData(names[i], 1.0f);
    });
    // Runs from copy5 down to copy0 while the task counts up, so each side can meet entries the
    // other has filled. The test before the decrement keeps the unsigned index from wrapping in
    // the body.
    for (size_t i = names.size(); i-- > 0;) fromMain[i] = cache().loadSkelData(names[i], 1.0f);
    task.join();
    for (size_t i = 0; i < names.size(); ++i) {
        // Checked first, since two failed loads would compare equal below.
        ASSERT_NE(fromMain[i], nullptr) << names[i];
        EXPECT_EQ(fromTask[i], fromMain[i]) << names[i];
    }
    // Twelve loads, six entries: whichever thread came second got the first one's data.
    EXPECT_EQ(cache().getCachedSkeletonCount(), names.size());
    EXPECT_EQ(cache().getCachedAtlasCount(), 1u);
}

}  // namespace
