// The headless audio backend: silent and deterministic. A play of an existing file gets an id; a
// non-looping play ends at once (its end reaches the game at the next main-thread drain), looping
// plays never end, and preloads complete at the next drain with success = the file exists. Plays
// are kept in a list that keeps its memory, so playing a sound allocates nothing once warm.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/AudioEngine.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    // Plays the backend has room for from the start.
    static constexpr size_t kPlaysAtStart = 48;

    NullAudioBackend();
    ~NullAudioBackend() override;
    NullAudioBackend(const NullAudioBackend&) = delete;
    NullAudioBackend& operator=(const NullAudioBackend&) = delete;

    int play(const std::string& fullPath, bool loop, float volume, std::function<void()> onFinished) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    AudioState getState(int id) const override;
    void preload(const std::string& fullPath, std::function<void(bool)> done) override;
    void uncache(const std::string& fullPath) override;
    void uncacheAll() override;
    void shutdown() override;

private:
    struct Play {
        int id = 0;
        AudioState state = AudioState::PLAYING;
        bool endDue = false;  // the sound ran out while paused; it ends once resumed
        std::function<void()> onFinished;
    };

    Play* find(int id);
    const Play* find(int id) const;
    void erase(int id);
    // Posts the end of play `id` of this backend. The end names the backend by its serial, so an
    // end that arrives after the backend was replaced finds nothing and does nothing.
    void postEnd(int id);
    // Runs on the main thread.
    static void ended(uint32_t backendSerial, int id);

    uint32_t _serial;
    std::vector<Play> _plays;
    int _nextId = 0;
    std::unordered_set<std::string> _knownFiles;  // full paths found on disk once
};

}  // namespace engine
