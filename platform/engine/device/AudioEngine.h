#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine {

// One call made on the audio engine, kept for tests and the runner:
// operation is the call's name, path the sound file (or ""), arguments the
// other arguments as text ("loop=true", "volume=0.5", "id=3").
struct AudioCall {
    std::string operation;
    std::string path;
    std::string arguments;

    std::string toString() const;
    bool operator==(const AudioCall& other) const;
};

// The simple audio engine: one background music track and any number of
// effects. Nothing is heard; the engine keeps the state that playing would
// have and a log of the calls made. Sounds are found through the file
// utilities' search paths; a missing file is reported once in the engine log
// and plays nothing. Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& path);
    // Stops the current track, if any, and starts this one.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // The track's data stays loaded unless releaseData is true.
    void stopBackgroundMusic(bool releaseData = false);
    // Affects only the music; effects keep playing.
    void pauseBackgroundMusic();
    // Does nothing unless the music is paused.
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Volumes are clamped to 0..1.
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    void preloadEffect(const std::string& path);
    // The new effect's id (from 1), or 0 when the file is missing. Like a
    // device mixer, at most kMaxVoices effects play at once: a new one
    // replaces the oldest, preferring one that does not loop.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned int soundId);
    void stopAllEffects();

    static constexpr size_t kMaxVoices = 32;
    // The log keeps the latest kMaxCalls calls.
    static constexpr size_t kMaxCalls = 4096;

    // What the engine holds, for tests and the runner.
    bool isBackgroundMusicPaused() const;
    const std::string& getBackgroundMusicPath() const;
    bool isLoaded(const std::string& path) const;
    bool isEffectPlaying(unsigned int soundId) const;
    size_t getPlayingEffectCount() const;
    const std::deque<AudioCall>& getCalls() const;
    void clearCalls();

    // Back to the state of a fresh start: nothing loaded or playing, full
    // volumes, an empty log, ids from 1 again.
    static void resetForTesting();

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        std::string path;
        bool loop;
    };

    AudioEngine() = default;
    void record(const char* operation, const std::string& path, std::string arguments);
    bool load(const std::string& path);

    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
    std::map<unsigned int, Effect> effects_;  // by id, so oldest first
    std::set<std::string> loaded_;
    std::deque<AudioCall> calls_;
};

}  // namespace engine
