/*
 * Plays sound files through SDL_mixer, each decoded once into a chunk cached by path. A play ties
 * an id to a mixer channel in two places: _channelIds, which the mixer's finish report reads, and
 * a record in _playing, used on the main thread. When a channel ends, its id is posted to the main
 * thread, where the record is dropped and the callback runs. Stopping drops the record first, so
 * the late report finds nothing.
 */
#include "platform/engine/backend/sdl/SdlAudioBackend.h"

#include <cassert>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace engine {

SdlAudioBackend* SdlAudioBackend::_instance = nullptr;

SdlAudioBackend::SdlAudioBackend() {
    assert(!_instance && "one audio backend at a time");
    _instance = this;
    for (auto& id : _channelIds) id.store(-1);
    _playing.resize(kChannels);  // spare records, one per channel, each reused
    // On either failure below _open stays false: play then returns -1, preload reports false and
    // shutdown has nothing to do.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LOG_WARN("AUDIO", "no audio: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LOG_WARN("AUDIO", "no audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&SdlAudioBackend::onChannelFinished);
    _open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    shutdown();
    _instance = nullptr;
}

void SdlAudioBackend::onChannelFinished(int channel) {
    // The mixer's thread: only hand the id to the main thread.
    SdlAudioBackend* self = _instance;
    if (!self || channel < 0 || channel >= kChannels) return;
    int id = self->_channelIds[channel].load();
    if (id < 0) return;
    // Only the id is captured, and the backend is looked up again when the task runs, so an end
    // that arrives with no backend alive does nothing.
    MainThreadQueue::getInstance().post([id] {
        if (_instance) _instance->finished(id);
    });
}

SdlAudioBackend::Playing* SdlAudioBackend::find(int id) {
    // Only the first _playingCount records are live; those behind them are spares waiting for
    // reuse.
    for (size_t i = 0; i < _playingCount; ++i) {
        if (_playing[i].id == id) return &_playing[i];
    }
    return nullptr;
}

const SdlAudioBackend::Playing* SdlAudioBackend::find(int id) const {
    for (size_t i = 0; i < _playingCount; ++i) {
        if (_playing[i].id == id) return &_playing[i];
    }
    return nullptr;
}

// Fills the gap with the last live record: with three live, forgetting index 0 swaps records 0 and
// 2 and leaves two. The order changes and a pointer from find no longer means the same play, so
// callers take what they need from the record first. Clearing onFinished releases whatever the
// callback captured.
void SdlAudioBackend::forget(size_t index) {
    _playing[index].id = -1;
    _playing[index].onFinished = nullptr;
    --_playingCount;
    if (index != _playingCount) std::swap(_playing[index], _playing[_playingCount]);
}

void SdlAudioBackend::finished(int id) {
    Playing* found = find(id);
    if (!found) return;  // stopped meanwhile
    std::function<void()> callback = std::move(found->onFinished);
    forget(static_cast<size_t>(found - _playing.data()));
    // Runs last, on a local copy, because the callback may itself play or stop sounds and so
    // change _playing.
    if (callback) callback();
}

Mix_Chunk* SdlAudioBackend::load(const std::string& fullPath) {
    auto found = _chunks.find(fullPath);
    if (found != _chunks.end()) return found->second;
    // The stream is closed here rather than by the mixer, which leaks it when decoding fails.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    // The 0 tells the mixer not to close the stream itself. A failed file is not cached, so the
    // next request tries it again.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        LOG_WARN("AUDIO", "cannot decode '%s': %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(fullPath, chunk);
    return chunk;
}

int SdlAudioBackend::play(const std::string& fullPath, bool loop, float volume,
                          std::function<void()> onFinished) {
    if (!_open) return -1;
    Mix_Chunk* chunk = load(fullPath);
    if (!chunk) return -1;
    // -1 asks for a free channel from the whole pool. No playing sound is cut off to make room.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        LOG_WARN("AUDIO", "all %d channels busy; '%s' not played", kChannels, fullPath.c_str());
        return -1;
    }
    int id = _nextId++;
    // A free channel has no finish report pending, so the id can go in before it starts.
    _channelIds[channel].store(id);
    // Clamped to 0..1, then rounded to the mixer's 0..128 steps: 0.7 gives 89.6 + 0.5, cut to 90.
    float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    Mix_Volume(channel, static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f));
    // The mixer counts repeats: -1 loops until halted, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        _channelIds[channel].store(-1);
        LOG_WARN("AUDIO", "cannot play '%s': %s", fullPath.c_str(), Mix_GetError());
        return -1;
    }
    // A channel can be free again while the record of its last play still waits for the main
    // thread, so live records may outnumber the channels and the list has to grow.
    if (_playingCount == _playing.size()) _playing.emplace_back();
    Playing& record = _playing[_playingCount++];
    record.id = id;
    record.channel = channel;
    record.path = fullPath;
    // A looping play has no natural end, so its callback is dropped here.
    record.onFinished = loop ? std::function<void()>() : std::move(onFinished);
    return id;
}

void SdlAudioBackend::stop(int id) {
    Playing* found = find(id);
    if (!found) return;
    int channel = found->channel;
    forget(static_cast<size_t>(found - _playing.data()));  // first, so the finish report is ignored
    Mix_HaltChannel(channel);
}

void SdlAudioBackend::pause(int id) {
    if (Playing* found = find(id)) Mix_Pause(found->channel);
}

void SdlAudioBackend::resume(int id) {
    if (Playing* found = find(id)) Mix_Resume(found->channel);
}

// An id without a record, whether ended, stopped or unknown, answers ERROR.
AudioState SdlAudioBackend::getState(int id) const {
    const Playing* found = find(id);
    if (!found) return AudioState::ERROR;
    return Mix_Paused(found->channel) ? AudioState::PAUSED : AudioState::PLAYING;
}

void SdlAudioBackend::preload(const std::string& fullPath, std::function<void(bool)> done) {
    // Decoding happens right here, on the caller's thread; only the answer is posted, so done does
    // not run inside this call.
    bool ok = _open && load(fullPath) != nullptr;
    if (done) MainThreadQueue::getInstance().post([done = std::move(done), ok] { done(ok); });
}

void SdlAudioBackend::uncache(const std::string& fullPath) {
    auto found = _chunks.find(fullPath);
    if (found == _chunks.end()) return;
    // Plays of that file stop first: the mixer must not read a freed chunk.
    std::vector<int> users;
    // The ids are collected first because stop reorders _playing, and a loop stopping as it went
    // would skip records.
    for (size_t i = 0; i < _playingCount; ++i)
        if (_playing[i].path == fullPath) users.push_back(_playing[i].id);
    for (int id : users) stop(id);
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
}

size_t SdlAudioBackend::getCachedBytes() const {
    size_t bytes = 0;
    // alen is the size of the decoded samples, not of the file: one second of 16-bit stereo at
    // 44100 Hz takes 176400 bytes.
    for (const auto& entry : _chunks) bytes += entry.second ? entry.second->alen : 0;
    return bytes;
}

void SdlAudioBackend::uncacheAll() {
    std::vector<int> ids;
    for (size_t i = 0; i < _playingCount; ++i) ids.push_back(_playing[i].id);
    // As in uncache, each play stops before its chunk is freed. Plays stopped this way do not run
    // their callbacks.
    for (int id : ids) stop(id);
    for (auto& entry : _chunks) Mix_FreeChunk(entry.second);
    _chunks.clear();
}

void SdlAudioBackend::shutdown() {
    if (!_open) return;
    // Chunks are freed while the mixer is still open, and the finish hook is removed before the
    // device closes. Clearing _open makes a second call, such as the destructor's, return at once.
    uncacheAll();
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

}  // namespace engine
