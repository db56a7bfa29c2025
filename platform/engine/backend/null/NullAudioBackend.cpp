#include "platform/engine/backend/null/NullAudioBackend.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/engine/MainThreadQueue.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The backends alive now (main thread only), found by serial when a posted end runs.
std::vector<std::pair<uint32_t, NullAudioBackend*>>& liveBackends() {
    static std::vector<std::pair<uint32_t, NullAudioBackend*>> live;
    return live;
}

uint32_t nextSerial() {
    static uint32_t serial = 0;
    return ++serial;
}

}  // namespace

NullAudioBackend::NullAudioBackend() : _serial(nextSerial()) {
    liveBackends().emplace_back(_serial, this);
    _plays.reserve(kPlaysAtStart);
}

NullAudioBackend::~NullAudioBackend() {
    auto& live = liveBackends();
    live.erase(std::remove(live.begin(), live.end(), std::make_pair(_serial, this)), live.end());
}

NullAudioBackend::Play* NullAudioBackend::find(int id) {
    for (Play& play : _plays) {
        if (play.id == id) return &play;
    }
    return nullptr;
}

const NullAudioBackend::Play* NullAudioBackend::find(int id) const {
    for (const Play& play : _plays) {
        if (play.id == id) return &play;
    }
    return nullptr;
}

void NullAudioBackend::erase(int id) {
    for (size_t i = 0; i < _plays.size(); ++i) {
        if (_plays[i].id != id) continue;
        // In the order started, as the ids are; the list keeps its memory.
        _plays.erase(_plays.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

int NullAudioBackend::play(const std::string& fullPath, bool loop, float, std::function<void()> onFinished) {
    // A battle plays the same few files many times a second: ask the disk once per file.
    if (_knownFiles.count(fullPath) == 0) {
        if (!fileExists(fullPath)) return AudioEngine::INVALID_AUDIO_ID;
        _knownFiles.insert(fullPath);
    }
    int id = _nextId++;
    _plays.emplace_back();
    _plays.back().id = id;
    _plays.back().onFinished = std::move(onFinished);
    // Nothing to hear, so a single play is over as soon as it starts.
    if (!loop) postEnd(id);
    return id;
}

void NullAudioBackend::postEnd(int id) {
    const uint32_t serial = _serial;
    MainThreadQueue::getInstance().post([serial, id] { ended(serial, id); });
}

void NullAudioBackend::ended(uint32_t backendSerial, int id) {
    NullAudioBackend* backend = nullptr;
    for (const auto& live : liveBackends()) {
        if (live.first == backendSerial) backend = live.second;
    }
    if (backend == nullptr) return;  // replaced meanwhile
    Play* play = backend->find(id);
    if (play == nullptr) return;  // stopped meanwhile
    if (play->state == AudioState::PAUSED) {
        play->endDue = true;  // a paused sound does not run out
        return;
    }
    std::function<void()> onFinished = std::move(play->onFinished);
    backend->erase(id);
    if (onFinished) onFinished();
}

void NullAudioBackend::stop(int id) {
    erase(id);
}

void NullAudioBackend::pause(int id) {
    if (Play* play = find(id)) play->state = AudioState::PAUSED;
}

void NullAudioBackend::resume(int id) {
    Play* play = find(id);
    if (play == nullptr || play->state != AudioState::PAUSED) return;
    play->state = AudioState::PLAYING;
    if (play->endDue) {
        play->endDue = false;
        postEnd(id);
    }
}

AudioState NullAudioBackend::getState(int id) const {
    const Play* play = find(id);
    return play == nullptr ? AudioState::ERROR : play->state;
}

void NullAudioBackend::preload(const std::string& fullPath, std::function<void(bool)> done) {
    // A preloaded file is known, so its first play asks the disk nothing.
    const bool exists = _knownFiles.count(fullPath) != 0 || fileExists(fullPath);
    if (exists) _knownFiles.insert(fullPath);
    if (done) MainThreadQueue::getInstance().post([done = std::move(done), exists] { done(exists); });
}

void NullAudioBackend::uncache(const std::string&) {
    // Nothing is decoded, so nothing is cached.
}

void NullAudioBackend::uncacheAll() {}

void NullAudioBackend::shutdown() {
    _plays.clear();
}

}  // namespace engine
