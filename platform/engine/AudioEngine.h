// The engine's audio player: plays sound files once or looping at a volume under audio ids, with
// finish callbacks, preloading with completion, pause/resume/stop and cache dropping. The sound
// itself is made by a backend: the null backend (headless, silent, deterministic) or the SDL one.
// Every callback runs on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AudioState { ERROR = -1, INITIALIZING = 0, PLAYING = 1, PAUSED = 2 };

// What a backend does; ids are the backend's own, always >= 0. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a file (a full path); -1 when it cannot be played. `onFinished` is to be posted to
    // the main thread queue when a non-looping play ends by itself (not when stopped).
    virtual int play(const std::string& fullPath, bool loop, float volume,
                     std::function<void()> onFinished) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual AudioState getState(int id) const = 0;
    // Loads a file into the cache; `done(success)` is to be posted to the main thread queue.
    virtual void preload(const std::string& fullPath, std::function<void(bool)> done) = 0;
    virtual void uncache(const std::string& fullPath) = 0;
    virtual void uncacheAll() = 0;
    virtual void shutdown() = 0;
    // Bytes of decoded sound the cache holds (a backend that keeps no samples holds none).
    virtual size_t getCachedBytes() const { return 0; }
};

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    // Installs the backend (the null backend is used until one is installed).
    static void setBackend(std::unique_ptr<AudioBackend> backend);

    // Plays a file found through FileUtils; INVALID_AUDIO_ID when it is missing or unplayable.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    // Called once with (id, path) when a non-looping play ends by itself.
    static void setFinishCallback(int id, std::function<void(int, const std::string&)> callback);

    static void stop(int id);
    static void pause(int id);
    static void resume(int id);
    static AudioState getState(int id);

    // Every playing id except `exceptId` (pass INVALID_AUDIO_ID to reach all).
    static void stopAllExcept(int exceptId);
    static void pauseAllExcept(int exceptId);
    static void resumeAllExcept(int exceptId);

    // Loads a file ahead of its first play; `done(success)` runs on the main thread.
    static void preload(const std::string& path, std::function<void(bool)> done);
    static void uncache(const std::string& path);
    static void uncacheAll();
    // Bytes of decoded sound the backend's cache holds now.
    static size_t getCachedBytes();

    // Stops everything and releases the backend's resources.
    static void end();
};

}  // namespace engine
