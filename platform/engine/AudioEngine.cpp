#include "platform/engine/AudioEngine.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/backend/null/NullAudioBackend.h"

namespace engine {

namespace {

// What the engine remembers of one play until it ends or is stopped. Voices are reused: a battle
// plays a sound on every hit, and starting one must not allocate.
struct Voice {
    int id = AudioEngine::INVALID_AUDIO_ID;  // the backend's, while the voice plays
    unsigned serial = 0;  // tells a stale end (a stopped play, a reused backend id) from this play
    std::string path;     // as the game asked for it: handed back to the finish callback
    std::function<void(int, const std::string&)> onFinish;
};

// Voices made with the player, each with room for a sound's path: more than a battle plays at once.
constexpr size_t kVoicesAtStart = 48;
constexpr size_t kPathRoom = 64;

// The audio player's state: one per process, main thread only.
struct AudioPlayer {
    AudioPlayer() {
        voices.resize(kVoicesAtStart);
        playing.reserve(kVoicesAtStart);
        free.reserve(kVoicesAtStart);
        ids.reserve(kVoicesAtStart);
        fullPath.reserve(kPathRoom * 2);
        for (size_t i = kVoicesAtStart; i-- > 0;) {
            voices[i].path.reserve(kPathRoom);
            free.push_back(i);
        }
    }

    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::vector<Voice> voices;    // playing and free ones; a voice's index never changes
    std::vector<size_t> playing;  // indices of the voices that play, in the order started
    std::vector<size_t> free;     // indices of the voices free for the next play
    std::vector<int> ids;         // scratch of the all-except calls
    std::string fullPath;         // scratch of play2d
    unsigned nextSerial = 1;
};

AudioPlayer& audio() {
    static AudioPlayer instance;
    return instance;
}

// The place in `playing` of the voice that plays backend id `id`; playing.size() when none does.
size_t findPlaying(int id) {
    AudioPlayer& a = audio();
    if (id < 0) return a.playing.size();
    for (size_t i = 0; i < a.playing.size(); ++i) {
        if (a.voices[a.playing[i]].id == id) return i;
    }
    return a.playing.size();
}

// Frees the voice at place `at` of `playing`; its strings and callback keep their memory.
void retire(size_t at) {
    AudioPlayer& a = audio();
    const size_t index = a.playing[at];
    a.playing.erase(a.playing.begin() + static_cast<std::ptrdiff_t>(at));
    Voice& voice = a.voices[index];
    voice.id = AudioEngine::INVALID_AUDIO_ID;
    voice.serial = 0;
    voice.onFinish = nullptr;
    a.free.push_back(index);
}

void voiceEnded(size_t index, unsigned serial) {
    AudioPlayer& a = audio();
    if (index >= a.voices.size() || a.voices[index].serial != serial) return;
    const int id = a.voices[index].id;
    const size_t at = findPlaying(id);
    if (at == a.playing.size()) return;
    if (!a.voices[index].onFinish) {
        retire(at);
        return;
    }
    // Forgotten before the callback runs, so the callback may start the next sound freely.
    std::function<void(int, const std::string&)> onFinish = std::move(a.voices[index].onFinish);
    const std::string path = a.voices[index].path;
    retire(at);
    onFinish(id, path);
}

void collectIdsExcept(int exceptId) {
    AudioPlayer& a = audio();
    a.ids.clear();
    for (size_t index : a.playing) {
        if (a.voices[index].id != exceptId) a.ids.push_back(a.voices[index].id);
    }
}

void stopEverything() {
    AudioPlayer& a = audio();
    while (!a.playing.empty()) {
        const int id = a.voices[a.playing.back()].id;
        retire(a.playing.size() - 1);
        a.backend->stop(id);
    }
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
    FileUtils::getInstance()->fullPathForFilename(path, a.fullPath);
    if (a.fullPath.empty()) {
        LOG_WARN("AUDIO", "no sound file %s", path.c_str());
        return INVALID_AUDIO_ID;
    }
    size_t index = 0;
    if (a.free.empty()) {
        index = a.voices.size();
        a.voices.emplace_back();
    } else {
        index = a.free.back();
        a.free.pop_back();
    }
    const unsigned serial = a.nextSerial++;
    a.voices[index].serial = serial;
    // The backend learns its id only on return; the end it posts runs later and finds the voice
    // by its place and serial (small enough to travel inside the callback, without an allocation).
    const int id = a.backend->play(a.fullPath, loop, volume, [index, serial] { voiceEnded(index, serial); });
    Voice& voice = a.voices[index];
    if (id < 0) {
        voice.serial = 0;
        a.free.push_back(index);
        LOG_WARN("AUDIO", "cannot play %s", path.c_str());
        return INVALID_AUDIO_ID;
    }
    // A backend that hands out an id again forgets what played on it before.
    const size_t previous = findPlaying(id);
    if (previous != a.playing.size()) retire(previous);
    voice.id = id;
    voice.path = path;
    voice.onFinish = nullptr;
    a.playing.push_back(index);
    return id;
}

void AudioEngine::setFinishCallback(int id, std::function<void(int, const std::string&)> callback) {
    AudioPlayer& a = audio();
    const size_t at = findPlaying(id);
    if (at != a.playing.size()) a.voices[a.playing[at]].onFinish = std::move(callback);
}

void AudioEngine::stop(int id) {
    AudioPlayer& a = audio();
    const size_t at = findPlaying(id);
    if (at == a.playing.size()) return;
    retire(at);
    a.backend->stop(id);
}

void AudioEngine::pause(int id) {
    if (findPlaying(id) != audio().playing.size()) audio().backend->pause(id);
}

void AudioEngine::resume(int id) {
    if (findPlaying(id) != audio().playing.size()) audio().backend->resume(id);
}

AudioState AudioEngine::getState(int id) {
    if (findPlaying(id) == audio().playing.size()) return AudioState::ERROR;
    return audio().backend->getState(id);
}

void AudioEngine::stopAllExcept(int exceptId) {
    collectIdsExcept(exceptId);
    for (int id : audio().ids) stop(id);
}

void AudioEngine::pauseAllExcept(int exceptId) {
    collectIdsExcept(exceptId);
    for (int id : audio().ids) {
        if (getState(id) == AudioState::PLAYING) audio().backend->pause(id);
    }
}

void AudioEngine::resumeAllExcept(int exceptId) {
    collectIdsExcept(exceptId);
    for (int id : audio().ids) {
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

size_t AudioEngine::getCachedBytes() {
    return audio().backend->getCachedBytes();
}

void AudioEngine::end() {
    stopEverything();
    audio().backend->uncacheAll();
    audio().backend->shutdown();
}

}  // namespace engine
