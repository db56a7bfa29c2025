// The one way the game makes noise: sound effects and music through the engine's audio player, the
// player's sound, music and vibration switches (kept in the settings "sound_on", "music_on",
// "vibrate_on") and the preloading of a screen group's sounds. Static state; main thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

class SoundUtils {
public:
    // Start-up: reads the three switches (default on).
    static void init();
    // Shuts the audio player down.
    static void end();

    // Plays a sound effect once; -1 when sound is off (onFinish never runs) or the file cannot play
    // (onFinish runs at once). Otherwise onFinish, when given, runs when the sound ends by itself.
    static int playSound(const std::string& path, const std::function<void()>& onFinish = nullptr);
    // A name without any "." gets ".mp3"; any other name is used as it is.
    static std::string getFullPath(const std::string& name);

    // Replaces the music. The path is remembered even with music off, when nothing starts.
    static void playMusic(const std::string& path, bool loop = true);
    static void stopMusic(bool release = false);  // the flag changes nothing
    static void pauseMusic();
    static void resumeMusic();
    static bool isMusicPlaying();
    static bool isMusicPaused();
    static const std::string& getLastMusic();

    static void stopSound(int id);
    static void pauseSound(int id);
    static void resumeSound(int id);
    // Every sound except the music.
    static void stopAllSounds();
    static void pauseAllSounds();
    static void resumeAllSounds();

    // Volumes from 0 to 1 for what starts afterwards; values outside are ignored.
    static void setSoundVolume(float volume);
    static void setMusicVolume(float volume);
    static float getSoundVolume() { return _soundVolume; }
    static float getMusicVolume() { return _musicVolume; }

    // A change is stored at once; setting the value a switch already has writes nothing.
    static void setSoundOn(bool on);
    static void setMusicOn(bool on);
    static void setVibrateOn(bool on);
    static bool isSoundOn() { return _isSoundOn; }
    static bool isMusicOn() { return _isMusicOn; }
    static bool isVibrateOn() { return _isVibrateOn; }

    // Preloads the names. onProgress gets k/n - 0.01 after the k-th completion (in whatever order
    // they come; failures count too) and exactly 1.0 after the last; an empty list reports 1.0 at
    // once. With remember, names that loaded are kept for unload.
    static void loadList(const std::vector<std::string>& names, const std::function<void(float)>& onProgress,
                         bool remember = true);
    // Drops a remembered name from the player's cache; names not remembered are left alone.
    static void unload(const std::string& name);
    static void unloadList(const std::vector<std::string>& names);
    // Drops every cached file and forgets every remembered name.
    static void unloadAll();
    static const std::set<std::string>& getLoadedSounds() { return _loadedSounds; }

    // Back to the start of the run (tests): switches on, full volumes, no music, nothing remembered.
    // The audio player itself is not touched.
    static void resetForTesting();

private:
    static bool _isSoundOn;
    static bool _isMusicOn;
    static bool _isVibrateOn;
    static float _soundVolume;
    static float _musicVolume;
    static int _musicId;
    static std::string _lastMusic;
    static std::set<std::string> _loadedSounds;
    static int _numSoundsloaded;
};
