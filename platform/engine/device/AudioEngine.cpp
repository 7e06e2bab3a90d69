/*
 * Models playback as bookkeeping: public actions first append themselves to a bounded log, then
 * change the music state, the volumes or the table of running effects. Music and effects both pass
 * through load(), which checks that the file exists and remembers its path in one shared set.
 * Because logging comes first, requests that fail or change nothing are logged as well. Effects
 * have no timer, so one counts as playing until it is stopped, replaced or reset.
 */
#include "engine/device/AudioEngine.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"

namespace engine {
namespace {

float clampVolume(float volume) {
    // Written as a negation because NaN fails every comparison: with volume <= 0 it would pass
    // both tests and come out as 1.
    if (!(volume > 0.0f)) return 0.0f;  // NaN too
    return volume < 1.0f ? volume : 1.0f;
}

std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string flag(const char* name, bool value) {
    return std::string(name) + (value ? "=true" : "=false");
}

}  // namespace

// Empty parts are left out together with their space, so stopAllEffects gives just its name.
std::string AudioCall::toString() const {
    std::string text = operation;
    if (!path.empty()) text += " " + path;
    if (!arguments.empty()) text += " " + arguments;
    return text;
}

bool AudioCall::operator==(const AudioCall& other) const {
    return operation == other.operation && path == other.path && arguments == other.arguments;
}

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();  // never destroyed: usable during exit
    return instance;
}

// Assigns over the existing object instead of replacing it, so pointers from getInstance() stay
// valid.
void AudioEngine::resetForTesting() {
    *getInstance() = AudioEngine();
}

void AudioEngine::record(const char* operation, const std::string& path, std::string arguments) {
    // Dropping the oldest entry before adding keeps the log from ever exceeding kMaxCalls.
    if (calls_.size() == kMaxCalls) calls_.pop_front();
    calls_.push_back({operation, path, std::move(arguments)});
}

// No sound data is read; loaded means the file was found once. A known path is not checked again,
// while a missing one is not remembered, so a file that appears later is found on the next call.
bool AudioEngine::load(const std::string& path) {
    if (loaded_.count(path)) return true;
    if (!FileUtils::getInstance()->isFileExist(path)) {
        Log::once("AudioEngine:missing:" + path, "AudioEngine: cannot find sound " + path);
        return false;
    }
    loaded_.insert(path);
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path, "");
    load(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", path, flag("loop", loop));
    // The old track is dropped before load(), so a missing file leaves the music stopped with an
    // empty path.
    musicState_ = MusicState::Stopped;
    musicPath_.clear();
    if (!load(path)) return;
    musicState_ = MusicState::Playing;
    musicPath_ = path;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic", musicPath_, flag("releaseData", releaseData));
    // The set is shared, so this also unloads an effect that uses the same path. musicPath_ itself
    // is kept and still names the last track after the stop.
    if (releaseData) loaded_.erase(musicPath_);
    musicState_ = MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", musicPath_, "");
    // Stopped music stays stopped, so a later resume cannot start it.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", musicPath_, "");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return musicState_ == MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPaused() const {
    return musicState_ == MusicState::Paused;
}

const std::string& AudioEngine::getBackgroundMusicPath() const {
    return musicPath_;
}

float AudioEngine::getBackgroundMusicVolume() const {
    return musicVolume_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The log gets the value as passed and the member the clamped one: 1.5 is logged as
    // "volume=1.5" but stored as 1.
    record("setBackgroundMusicVolume", "", "volume=" + number(volume));
    musicVolume_ = clampVolume(volume);
}

float AudioEngine::getEffectsVolume() const {
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", "volume=" + number(volume));
    effectsVolume_ = clampVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    record("preloadEffect", path, "");
    load(path);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    // Pitch, pan and gain go no further than this log entry.
    record("playEffect", path,
           flag("loop", loop) + " pitch=" + number(pitch) + " pan=" + number(pan) +
               " gain=" + number(gain));
    // Returning before the voice limit is applied means a missing file never costs a running
    // effect its place.
    if (!load(path)) return 0;
    if (effects_.size() == kMaxVoices) {
        // Ids rise, so map order is age order. The first non-looping effect goes; if all loop, the
        // initial choice, the oldest, stands. With ids 1 to 32 running and only 1 and 2 looping, 3
        // is removed.
        auto victim = effects_.begin();
        for (auto it = effects_.begin(); it != effects_.end(); ++it) {
            if (!it->second.loop) {
                victim = it;
                break;
            }
        }
        effects_.erase(victim);
    }
    unsigned int id = nextEffectId_++;
    effects_[id] = Effect{path, loop};
    return id;
}

void AudioEngine::stopEffect(unsigned int soundId) {
    // Looked up before logging because the entry needs the path. An unknown id, such as the 0 of a
    // failed playEffect, is logged with an empty path and stops nothing.
    auto it = effects_.find(soundId);
    record("stopEffect", it == effects_.end() ? "" : it->second.path,
           "id=" + std::to_string(soundId));
    if (it != effects_.end()) effects_.erase(it);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects", "", "");
    effects_.clear();
}

bool AudioEngine::isLoaded(const std::string& path) const {
    return loaded_.count(path) > 0;
}

bool AudioEngine::isEffectPlaying(unsigned int soundId) const {
    return effects_.count(soundId) > 0;
}

size_t AudioEngine::getPlayingEffectCount() const {
    return effects_.size();
}

// A reference to the live log: later calls and clearCalls() change it, so copy it to keep a
// snapshot.
const std::deque<AudioCall>& AudioEngine::getCalls() const {
    return calls_;
}

void AudioEngine::clearCalls() {
    calls_.clear();
}

}  // namespace engine
