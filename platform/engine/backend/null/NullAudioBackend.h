// The headless audio backend: silent and deterministic. A play of an existing file gets an id; a
// non-looping play ends at once (its end reaches the game at the next main-thread drain), looping
// plays never end, and preloads complete at the next drain with success = the file exists.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/AudioEngine.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend();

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
        AudioState state = AudioState::PLAYING;
        bool endDue = false;  // the sound ran out while paused; it ends once resumed
        std::function<void()> onFinished;
    };
    using Plays = std::unordered_map<int, Play>;

    // Shared with the ends posted to the main thread, so an end that arrives after the backend
    // was replaced finds nothing and does nothing.
    static void postEnd(const std::shared_ptr<Plays>& plays, int id);

    std::shared_ptr<Plays> _plays;
    int _nextId = 0;
    std::unordered_set<std::string> _knownFiles;  // full paths found on disk once
};

}  // namespace engine
