#include "platform/engine/AudioEngine.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/backend/null/NullAudioBackend.h"

namespace engine {

namespace {

// What the engine remembers of one play until it ends or is stopped.
struct PlayRecord {
    std::string path;     // as the game asked for it: handed back to the finish callback
    unsigned serial = 0;  // tells a stale end of a reused backend id from the current play
    std::function<void(int, const std::string&)> onFinish;
};

// The audio player's state: one per process, main thread only.
struct AudioPlayer {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::unordered_map<int, PlayRecord> plays;
    unsigned nextSerial = 1;
};

AudioPlayer& audio() {
    static AudioPlayer instance;
    return instance;
}

void playEnded(int id, unsigned serial) {
    AudioPlayer& a = audio();
    auto it = a.plays.find(id);
    if (it == a.plays.end() || it->second.serial != serial) return;
    // Forgotten before the callback runs, so the callback may start the next sound freely.
    PlayRecord record = std::move(it->second);
    a.plays.erase(it);
    if (record.onFinish) record.onFinish(id, record.path);
}

std::vector<int> idsExcept(int exceptId) {
    std::vector<int> ids;
    for (const auto& entry : audio().plays) {
        if (entry.first != exceptId) ids.push_back(entry.first);
    }
    return ids;
}

void stopEverything() {
    AudioPlayer& a = audio();
    for (const auto& entry : a.plays) a.backend->stop(entry.first);
    a.plays.clear();
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioPlayer& a = audio();
    stopEverything();
    a.backend->shutdown();
    a.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    AudioPlayer& a = audio();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        LOG_WARN("AUDIO", "no sound file %s", path.c_str());
        return INVALID_AUDIO_ID;
    }
    unsigned serial = a.nextSerial++;
    // The backend learns its id only on return; the end it posts runs later, so share the slot.
    auto idSlot = std::make_shared<int>(INVALID_AUDIO_ID);
    int id = a.backend->play(fullPath, loop, volume, [idSlot, serial] { playEnded(*idSlot, serial); });
    if (id < 0) {
        LOG_WARN("AUDIO", "cannot play %s", path.c_str());
        return INVALID_AUDIO_ID;
    }
    *idSlot = id;
    PlayRecord& record = a.plays[id];
    record = PlayRecord{};
    record.path = path;
    record.serial = serial;
    return id;
}

void AudioEngine::setFinishCallback(int id, std::function<void(int, const std::string&)> callback) {
    auto it = audio().plays.find(id);
    if (it != audio().plays.end()) it->second.onFinish = std::move(callback);
}

void AudioEngine::stop(int id) {
    AudioPlayer& a = audio();
    if (a.plays.erase(id) != 0) a.backend->stop(id);
}

void AudioEngine::pause(int id) {
    if (audio().plays.count(id) != 0) audio().backend->pause(id);
}

void AudioEngine::resume(int id) {
    if (audio().plays.count(id) != 0) audio().backend->resume(id);
}

AudioState AudioEngine::getState(int id) {
    if (audio().plays.count(id) == 0) return AudioState::ERROR;
    return audio().backend->getState(id);
}

void AudioEngine::stopAllExcept(int exceptId) {
    for (int id : idsExcept(exceptId)) stop(id);
}

void AudioEngine::pauseAllExcept(int exceptId) {
    for (int id : idsExcept(exceptId)) {
        if (getState(id) == AudioState::PLAYING) audio().backend->pause(id);
    }
}

void AudioEngine::resumeAllExcept(int exceptId) {
    for (int id : idsExcept(exceptId)) {
        if (getState(id) == AudioState::PAUSED) audio().backend->resume(id);
    }
}

void AudioEngine::preload(const std::string& path, std::function<void(bool)> done) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        LOG_WARN("AUDIO", "no sound file %s to preload", path.c_str());
        // Failure comes the same way success does: at the next drain, never inside this call.
        if (done) MainThreadQueue::getInstance().post([done = std::move(done)] { done(false); });
        return;
    }
    audio().backend->preload(fullPath, std::move(done));
}

void AudioEngine::uncache(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (!fullPath.empty()) audio().backend->uncache(fullPath);
}

void AudioEngine::uncacheAll() {
    audio().backend->uncacheAll();
}

void AudioEngine::end() {
    stopEverything();
    audio().backend->uncacheAll();
    audio().backend->shutdown();
}

}  // namespace engine
