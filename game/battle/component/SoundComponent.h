// The actor's sounds: sound keys mapped to files under "sound/ingame/", one-shots and loops (one
// loop per file), and the loops paused while the owner is off the scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class SoundComponent : public engine::Component {
public:
    static constexpr const char* kName = "SoundComponent";
    // The folder and extension around a sound's file name.
    static constexpr const char* kFolder = "sound/ingame/";
    static constexpr const char* kExtension = ".mp3";

    static SoundComponent* create();
    // Stops the loops still recorded: nobody could stop them once this component has gone.
    ~SoundComponent() override;

    // Registers (or replaces) the file name (no folder, no extension) played for `key`, and
    // preloads the file: the actor's sounds are ready before its first play.
    void setSoundEffect(const std::string& key, const std::string& file);
    void removeSoundEffect(const std::string& key);
    // False when sound is off, the key is not registered or its file name is empty; else plays it.
    bool play(const std::string& key, bool loop = false);
    // Plays "sound/ingame/<file>.mp3" at volume 1. A loop starts only when none of that file is
    // recorded, and is recorded under the file; a one-shot is not recorded.
    void playSound(const std::string& file, bool loop = false);
    // Stops and forgets the loop of the key's file / of the file.
    void stop(const std::string& key);
    void stopSound(const std::string& file);
    // Stops and forgets every loop.
    void stopAllSound();

    // The owner left / entered the running scene: pauses / resumes every recorded loop.
    void onOwnerExit() override;
    void onOwnerEnter() override;

    const std::map<std::string, std::string>& getSoundTable() const { return _soundTable; }
    // File name -> audio id of the loop playing for it.
    const std::map<std::string, int>& getLoops() const { return _loops; }

private:
    std::map<std::string, std::string> _soundTable;
    std::vector<int> _audioIds;  // paused and resumed with the loops; nothing adds to it
    std::map<std::string, int> _loops;
};
