#pragma once

#include <string>

namespace engine {
class AudioEngine;
class UserDefault;
}  // namespace engine

// The sound and music switches, kept in the settings store under "soundEnable" and
// "musicEnable", and every sound the system plays: one background music track and the table's
// effects, all preloaded when the object is built. Every playing operation obeys the switches.
// Created on first use and kept for the whole run. Main thread only.
class SoundConfig {
public:
    static SoundConfig* getInstance();

    // Off also stops every effect playing.
    void setSoundEnable(bool enable);
    bool isSoundEnable() const { return soundEnable; }
    // On resumes the paused track, off pauses it.
    void setMusicEnable(bool enable);
    bool isMusicEnable() const { return musicEnable; }

    void preloadSounds();
    // Plays an effect once, while effects are on.
    void playSound(const std::string& path);
    // Replaces the track; while music is off it starts paused, so switching music on resumes it.
    void playMusic(const std::string& path, bool loop);
    void stopMusic();

    // One of the four bet sounds, drawn anew each time.
    void PlayMoneyBettingSFX();
    void PlayMoneyResultSFX();
    void PlayTickTockSFX();
    void PlayDiceRollingSFX();
    void PlayX2();
    void PlayX3();
    void PlayBellSFX();

    // Forgets the instance, as a restart would: the next getInstance reads the store again.
    static void resetForTesting();

private:
    SoundConfig();

    bool musicEnable;
    bool soundEnable;
    engine::UserDefault* store;
    engine::AudioEngine* audio = nullptr;
};
