/*
 * Plays the game's effects and its one music track through AudioEngine, and keeps the on/off
 * switches, the volumes and the set of preloaded sounds as state shared by the whole process. The
 * switches come from UserDefault in init and are written back as they change, while the volumes
 * live in memory only. The music is known by a single engine id, which the music calls act on and
 * the calls for all effects pass over. Loading records the names that succeeded, and unloading
 * works from that record.
 */
#include "game/app/SoundUtils.h"

#include "platform/engine/AudioEngine.h"
#include "platform/engine/UserDefault.h"

using engine::AudioEngine;
using engine::AudioState;

namespace {

constexpr const char* kSoundKey = "sound_on";
constexpr const char* kMusicKey = "music_on";
constexpr const char* kVibrateKey = "vibrate_on";

// Both ends count, and NaN fails both comparisons, so the setters ignore it like any value out of
// range.
bool isVolume(float v) {
    return v >= 0.0f && v <= 1.0f;
}

// Stores a switch only when it changes, so flipping to the same value costs no settings write.
void setSwitch(bool& current, bool on, const char* key) {
    if (current == on) return;
    current = on;
    engine::UserDefault::getInstance()->setBoolForKey(key, on);
}

}  // namespace

bool SoundUtils::_isSoundOn = true;
bool SoundUtils::_isMusicOn = true;
bool SoundUtils::_isVibrateOn = true;
float SoundUtils::_soundVolume = 1.0f;
float SoundUtils::_musicVolume = 1.0f;
int SoundUtils::_musicId = AudioEngine::INVALID_AUDIO_ID;
std::string SoundUtils::_lastMusic;
std::set<std::string> SoundUtils::_loadedSounds;
int SoundUtils::_numSoundsloaded = 0;

// Resets this class's own state only: the stored settings and whatever the engine is playing or
// caching stay as they are.
void SoundUtils::resetForTesting() {
    _isSoundOn = true;
    _isMusicOn = true;
    _isVibrateOn = true;
    _soundVolume = 1.0f;
    _musicVolume = 1.0f;
    _musicId = AudioEngine::INVALID_AUDIO_ID;
    _lastMusic.clear();
    _loadedSounds.clear();
    _numSoundsloaded = 0;
}

// A switch that was never stored reads as on.
void SoundUtils::init() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    _isSoundOn = settings->getBoolForKey(kSoundKey, true);
    _isMusicOn = settings->getBoolForKey(kMusicKey, true);
    _isVibrateOn = settings->getBoolForKey(kVibrateKey, true);
}

// The music id is forgotten along with the engine, so a later pauseMusic or stopMusic does
// nothing.
void SoundUtils::end() {
    _musicId = AudioEngine::INVALID_AUDIO_ID;
    AudioEngine::end();
}

// With sound switched off, onFinish is not called. When the engine cannot start the sound, it is
// called at once, before this returns, so a caller waiting on it still moves on.
int SoundUtils::playSound(const std::string& path, const std::function<void()>& onFinish) {
    if (!_isSoundOn) return AudioEngine::INVALID_AUDIO_ID;
    const int id = AudioEngine::play2d(getFullPath(path), false, _soundVolume);
    if (id == AudioEngine::INVALID_AUDIO_ID) {
        if (onFinish) onFinish();
        return id;
    }
    if (onFinish) AudioEngine::setFinishCallback(id, [onFinish](int, const std::string&) { onFinish(); });
    return id;
}

// A dot anywhere in the name counts as an extension: "click" becomes "click.mp3", while
// "click.ogg" stays as it is.
std::string SoundUtils::getFullPath(const std::string& name) {
    return name.find('.') == std::string::npos ? name + ".mp3" : name;
}

void SoundUtils::playMusic(const std::string& path, bool loop) {
    stopMusic();
    // Recorded before the switch is checked, so getLastMusic names the requested track even while
    // music is off.
    _lastMusic = path;
    if (!_isMusicOn) return;
    _musicId = AudioEngine::play2d(getFullPath(path), loop, _musicVolume);
    if (_musicId != AudioEngine::INVALID_AUDIO_ID && !loop) {
        const int id = _musicId;
        // Only the track that ended clears the id; a newer track keeps its own.
        AudioEngine::setFinishCallback(id, [id](int, const std::string&) {
            if (_musicId == id) _musicId = AudioEngine::INVALID_AUDIO_ID;
        });
    }
}

void SoundUtils::stopMusic(bool /*release*/) {
    if (_musicId == AudioEngine::INVALID_AUDIO_ID) return;
    AudioEngine::stop(_musicId);
    _musicId = AudioEngine::INVALID_AUDIO_ID;
}

void SoundUtils::pauseMusic() {
    if (_musicId != AudioEngine::INVALID_AUDIO_ID) AudioEngine::pause(_musicId);
}

void SoundUtils::resumeMusic() {
    if (_musicId != AudioEngine::INVALID_AUDIO_ID) AudioEngine::resume(_musicId);
}

// A paused track still holds its id, so the id alone does not tell playing from paused; the
// engine's state decides.
bool SoundUtils::isMusicPlaying() {
    return _musicId != AudioEngine::INVALID_AUDIO_ID &&
           AudioEngine::getState(_musicId) == AudioState::PLAYING;
}

bool SoundUtils::isMusicPaused() {
    return _musicId != AudioEngine::INVALID_AUDIO_ID && AudioEngine::getState(_musicId) == AudioState::PAUSED;
}

const std::string& SoundUtils::getLastMusic() {
    return _lastMusic;
}

void SoundUtils::stopSound(int id) {
    AudioEngine::stop(id);
}

void SoundUtils::pauseSound(int id) {
    AudioEngine::pause(id);
}

void SoundUtils::resumeSound(int id) {
    AudioEngine::resume(id);
}

void SoundUtils::stopAllSounds() {
    AudioEngine::stopAllExcept(_musicId);
}

void SoundUtils::pauseAllSounds() {
    AudioEngine::pauseAllExcept(_musicId);
}

void SoundUtils::resumeAllSounds() {
    AudioEngine::resumeAllExcept(_musicId);
}

// Used by effects started afterwards; those already playing keep their volume.
void SoundUtils::setSoundVolume(float volume) {
    if (isVolume(volume)) _soundVolume = volume;
}

void SoundUtils::setMusicVolume(float volume) {
    if (isVolume(volume)) _musicVolume = volume;
}

void SoundUtils::setSoundOn(bool on) {
    setSwitch(_isSoundOn, on, kSoundKey);
}

// Affects the next playMusic only; a track already playing goes on until stopMusic.
void SoundUtils::setMusicOn(bool on) {
    setSwitch(_isMusicOn, on, kMusicKey);
}

void SoundUtils::setVibrateOn(bool on) {
    setSwitch(_isVibrateOn, on, kVibrateKey);
}

// Names go to the engine as written, without getFullPath. Failed loads count towards progress too,
// so one bad file cannot keep the list from reaching 1.0. With four names the reports are 0.24,
// 0.49, 0.74 and 1.0.
void SoundUtils::loadList(const std::vector<std::string>& names, const std::function<void(float)>& onProgress,
                          bool remember) {
    if (names.empty()) {
        if (onProgress) onProgress(1.0f);
        return;
    }
    _numSoundsloaded = 0;
    const int count = static_cast<int>(names.size());
    for (const std::string& name : names) {
        AudioEngine::preload(name, [name, count, onProgress, remember](bool success) {
            ++_numSoundsloaded;
            if (success && remember) _loadedSounds.insert(name);
            if (!onProgress) return;
            // Just below the true fraction until the last completion, which is exactly 1.0: callers
            // take 1.0 as "done".
            onProgress(_numSoundsloaded == count
                           ? 1.0f
                           : static_cast<float>(_numSoundsloaded) * (1.0f / count) - 0.01f);
        });
    }
}

// A name that loadList did not remember is left in the engine's cache.
void SoundUtils::unload(const std::string& name) {
    auto it = _loadedSounds.find(name);
    if (it == _loadedSounds.end()) return;
    AudioEngine::uncache(name);
    _loadedSounds.erase(it);
}

void SoundUtils::unloadList(const std::vector<std::string>& names) {
    for (const std::string& name : names) unload(name);
}

void SoundUtils::unloadAll() {
    AudioEngine::uncacheAll();
    _loadedSounds.clear();
}
