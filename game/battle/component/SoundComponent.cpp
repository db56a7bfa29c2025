#include "game/battle/component/SoundComponent.h"

#include "game/app/SoundUtils.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"

namespace {

// File name -> its path under the folder, made once per file for every actor of the process: a
// hit's sound builds no text, not even on a new enemy's first hit.
const std::string& pathOf(const std::string& file) {
    static std::map<std::string, std::string, std::less<>> paths;
    auto path = paths.find(file);
    if (path == paths.end()) {
        path = paths.emplace(file, SoundComponent::kFolder + file + SoundComponent::kExtension).first;
    }
    return path->second;
}

}  // namespace

SoundComponent* SoundComponent::create() {
    return engine::createInitialised(new SoundComponent());
}

SoundComponent::~SoundComponent() {
    // A loop outlives nothing it belongs to: a burning enemy that is gone stops burning audibly.
    stopAllSound();
}

void SoundComponent::setSoundEffect(const std::string& key, const std::string& file) {
    _soundTable[key] = file;
    // Found (and decoded by a real backend) when the actor is made, not at its first play in a
    // battle. A missing file is left to say so when it is played, as it always has.
    if (file.empty()) return;
    const std::string& path = pathOf(file);
    if (engine::FileUtils::getInstance()->isFileExist(path)) engine::AudioEngine::preload(path, [](bool) {});
}

void SoundComponent::removeSoundEffect(const std::string& key) {
    _soundTable.erase(key);
}

bool SoundComponent::play(const std::string& key, bool loop) {
    // The sound switch is tested here and not in playSound, so direct callers of playSound bypass
    // it.
    if (!SoundUtils::isSoundOn()) return false;
    auto it = _soundTable.find(key);
    if (it == _soundTable.end() || it->second.empty()) return false;
    playSound(it->second, loop);
    return true;
}

void SoundComponent::playSound(const std::string& file, bool loop) {
    // One loop per file: a second start of a running loop would stack the same sound.
    if (loop && _loops.count(file) != 0) return;
    const int id = engine::AudioEngine::play2d(pathOf(file), loop, 1.0f);
    if (loop && id != engine::AudioEngine::INVALID_AUDIO_ID) _loops[file] = id;
}

void SoundComponent::stop(const std::string& key) {
    auto it = _soundTable.find(key);
    if (it != _soundTable.end()) stopSound(it->second);
}

void SoundComponent::stopSound(const std::string& file) {
    auto it = _loops.find(file);
    if (it == _loops.end()) return;
    engine::AudioEngine::stop(it->second);
    _loops.erase(it);
}

void SoundComponent::stopAllSound() {
    for (const auto& loop : _loops) engine::AudioEngine::stop(loop.second);
    _loops.clear();
}

void SoundComponent::onOwnerExit() {
    for (int id : _audioIds) engine::AudioEngine::pause(id);
    for (const auto& loop : _loops) engine::AudioEngine::pause(loop.second);
}

void SoundComponent::onOwnerEnter() {
    for (int id : _audioIds) engine::AudioEngine::resume(id);
    for (const auto& loop : _loops) engine::AudioEngine::resume(loop.second);
}
