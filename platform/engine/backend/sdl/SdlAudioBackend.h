// Real sound through SDL2_mixer: every file (WAV, MP3, OGG) is decoded once into the cache and
// played on one of 32 mixing channels; finish callbacks and preload completions reach the main
// thread through the main-thread queue. Without an audio device every play fails (-1), quietly.
// The records of plays are reused, so a sound started during a battle allocates nothing.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/AudioEngine.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device. Only one may exist at a time (the mixer is process-wide).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool isOpen() const { return _open; }

    int play(const std::string& fullPath, bool loop, float volume, std::function<void()> onFinished) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    AudioState getState(int id) const override;
    void preload(const std::string& fullPath, std::function<void(bool)> done) override;
    void uncache(const std::string& fullPath) override;
    void uncacheAll() override;
    void shutdown() override;
    size_t getCachedBytes() const override;

private:
    struct Playing {
        int id = -1;
        int channel = -1;
        std::string path;
        std::function<void()> onFinished;
    };
    Mix_Chunk* load(const std::string& fullPath);
    // The play of `id`, or null when it is over or stopped.
    Playing* find(int id);
    const Playing* find(int id) const;
    // Forgets the play at `index`; the list and the freed record keep their memory for the next.
    void forget(size_t index);
    // Runs on the main thread for a channel the mixer reported finished.
    void finished(int id);
    static void onChannelFinished(int channel);

    bool _open = false;
    int _nextId = 0;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    // The plays not yet over, in no order; records past _playingCount are spare.
    std::vector<Playing> _playing;
    size_t _playingCount = 0;
    // Which id each channel plays: written before the channel starts, read by the mixer's thread.
    std::atomic<int> _channelIds[kChannels];
    static SdlAudioBackend* _instance;
};

}  // namespace engine
