#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/engine/AsyncTaskPool.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Device.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/java/JavaCall.h"
#include "platform/sdk/AppsFlyerX.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/RemoteConfigStore.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UISettings.h"

namespace test_support {

namespace {

// The log level the program started with (QUIVERLINE_LOG may lower it for a whole run).
engine::log::Level initialLogLevel = engine::log::Level::Info;

// The program's own temporary folder and the one of the running test inside it.
struct Folders {
    std::string program;
    std::string test;
    int made = 0;
};

Folders& folders() {
    static Folders instance;
    return instance;
}

void removeFolder(const std::string& path) {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Replaces the previous test's folder with a new empty one.
void makeTestFolder() {
    Folders& f = folders();
    if (f.program.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ql-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder for the tests";
            return;
        }
        f.program = pattern + "/";
    }
    removeFolder(f.test);
    f.test = f.program + std::to_string(++f.made) + "/";
    std::error_code error;
    std::filesystem::create_directories(f.test, error);
    if (error) ADD_FAILURE() << "cannot make " << f.test << ": " << error.message();
}

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
public:
    explicit ResetBeforeEachTest(std::vector<Reset> resets) : _resets(std::move(resets)) {}

    void OnTestStart(const ::testing::TestInfo&) override { runResets(); }

    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        // The last test's state goes as well (an open save, a scene), then every folder of the run.
        runResets();
        removeFolder(folders().program);
        folders() = Folders();
    }

private:
    void runResets() {
        for (const Reset& reset : _resets) reset();
    }

    std::vector<Reset> _resets;
};

}  // namespace

const std::string& testFolder() {
    return folders().test;
}

void resetPlatformManagers() {
    // An earlier test's background loads finish now, and what they (or anything else) posted for
    // the main thread is dropped: it belongs to objects of that test.
    engine::AsyncTaskPool* tasks = engine::AsyncTaskPool::getInstance();
    tasks->shutdown();
    tasks->setSynchronous(false);
    engine::MainThreadQueue::getInstance().resetForTesting();

    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance().clear();
    engine::MainThreadQueue::getInstance().resetForTesting();  // posted while the scene went

    engine::AudioEngine::setBackend(nullptr);
    engine::Device::setBackend(nullptr);
    engine::Device::setKeepScreenOn(false);
    engine::Device::setLanguageCodeOverride("");
    java::resetForTesting();
    // The analytics log of the last test's folder is written and closed before that folder goes.
    sdk::EventLog::getInstance().close();
    sdk::EventLog::getInstance().setObserver(nullptr);
    sdk::RemoteConfigStore::getInstance().resetForTesting();
    sdk::AppsFlyerX::resetForTesting();

    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    ui::UIPackage::removeAllPackages();
    ui::UISettings::reset();

    engine::log::setSink(nullptr);
    engine::log::setMinLevel(initialLogLevel);

    // The player's real data folder is never the writable path of a test.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->resetForTesting();
    makeTestFolder();
    if (!testFolder().empty()) files->setWritablePath(testFolder());
    engine::UserDefault::getInstance()->reload();
}

int runAllTests(int argc, char** argv, std::vector<Reset> resets) {
    ::testing::InitGoogleMock(&argc, argv);
    initialLogLevel = engine::log::minLevel();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest(std::move(resets)));
    return RUN_ALL_TESTS();
}

}  // namespace test_support
