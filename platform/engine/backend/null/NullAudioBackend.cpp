#include "platform/engine/backend/null/NullAudioBackend.h"

#include <sys/stat.h>

#include "platform/engine/MainThreadQueue.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

NullAudioBackend::NullAudioBackend() : _plays(std::make_shared<Plays>()) {}

int NullAudioBackend::play(const std::string& fullPath, bool loop, float, std::function<void()> onFinished) {
    // A battle plays the same few files many times a second: ask the disk once per file.
    if (_knownFiles.count(fullPath) == 0) {
        if (!fileExists(fullPath)) return AudioEngine::INVALID_AUDIO_ID;
        _knownFiles.insert(fullPath);
    }
    int id = _nextId++;
    (*_plays)[id].onFinished = std::move(onFinished);
    // Nothing to hear, so a single play is over as soon as it starts.
    if (!loop) postEnd(_plays, id);
    return id;
}

void NullAudioBackend::postEnd(const std::shared_ptr<Plays>& plays, int id) {
    std::weak_ptr<Plays> weak = plays;
    MainThreadQueue::getInstance().post([weak, id] {
        std::shared_ptr<Plays> alive = weak.lock();
        if (!alive) return;
        auto it = alive->find(id);
        if (it == alive->end()) return;  // stopped meanwhile
        if (it->second.state == AudioState::PAUSED) {
            it->second.endDue = true;  // a paused sound does not run out
            return;
        }
        std::function<void()> onFinished = std::move(it->second.onFinished);
        alive->erase(it);
        if (onFinished) onFinished();
    });
}

void NullAudioBackend::stop(int id) {
    _plays->erase(id);
}

void NullAudioBackend::pause(int id) {
    auto it = _plays->find(id);
    if (it != _plays->end()) it->second.state = AudioState::PAUSED;
}

void NullAudioBackend::resume(int id) {
    auto it = _plays->find(id);
    if (it == _plays->end() || it->second.state != AudioState::PAUSED) return;
    it->second.state = AudioState::PLAYING;
    if (it->second.endDue) {
        it->second.endDue = false;
        postEnd(_plays, id);
    }
}

AudioState NullAudioBackend::getState(int id) const {
    auto it = _plays->find(id);
    return it == _plays->end() ? AudioState::ERROR : it->second.state;
}

void NullAudioBackend::preload(const std::string& fullPath, std::function<void(bool)> done) {
    if (!done) return;
    bool exists = fileExists(fullPath);
    MainThreadQueue::getInstance().post([done = std::move(done), exists] { done(exists); });
}

void NullAudioBackend::uncache(const std::string&) {
    // Nothing is decoded, so nothing is cached.
}

void NullAudioBackend::uncacheAll() {}

void NullAudioBackend::shutdown() {
    _plays->clear();
}

}  // namespace engine
