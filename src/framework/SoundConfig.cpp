/*
 * Plays the game's music and effects under two switches that are kept in the device's store.
 * Effects are filtered before they start, so one asked for while sound is off is simply lost.
 * Music is instead started and then paused, so turning the switch on later resumes the current
 * track. The constructor preloads the sounds, and in doing so sets the audio pointer the other
 * methods rely on.
 */
#include "framework/SoundConfig.h"

#include "engine/device/AudioEngine.h"
#include "engine/device/UserDefault.h"
#include "framework/resources/ResourceTables.h"
#include "util/GUtils.h"

namespace {

const char* const kSoundEnable = "soundEnable";
const char* const kMusicEnable = "musicEnable";

const char* const kMenuMusic = "sounds/bg_menu.mp3";
const char* const kMoneyResult = "sounds/MoneyResult.mp3";
const char* const kTickTock = "sounds/TickTock1s.mp3";
const char* const kDiceRolling = "sounds/DiceRolling.mp3";
const char* const kBell = "sounds/bell.mp3";
const char* const kX2 = "sounds/x2.mp3";
const char* const kX3 = "sounds/x3.mp3";

SoundConfig* instance = nullptr;

}  // namespace

SoundConfig* SoundConfig::getInstance() {
    if (instance == nullptr) instance = new SoundConfig();
    return instance;
}

void SoundConfig::resetForTesting() {
    // Deleting invalidates pointers handed out earlier; clearing the variable makes the next
    // getInstance build a new object from the store.
    delete instance;
    instance = nullptr;
}

SoundConfig::SoundConfig() : store(engine::UserDefault::getInstance()) {
    // Both switches count as on until a value has been stored for them.
    soundEnable = store->getBoolForKey(kSoundEnable, true);
    musicEnable = store->getBoolForKey(kMusicEnable, true);
    preloadSounds();
}

void SoundConfig::setSoundEnable(bool enable) {
    soundEnable = enable;
    store->setBoolForKey(kSoundEnable, enable);
    // playSound holds back only new effects; those already playing must be stopped here.
    if (!enable) audio->stopAllEffects();
}

void SoundConfig::setMusicEnable(bool enable) {
    musicEnable = enable;
    store->setBoolForKey(kMusicEnable, enable);
    if (enable) {
        audio->resumeBackgroundMusic();
    } else {
        audio->pauseBackgroundMusic();
    }
}

// Loading does not depend on the switches, so the effects are ready if sound is turned on later.
void SoundConfig::preloadSounds() {
    audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(kMenuMusic);
    for (int i = 0; i < MONEY_SOUND_COUNT; ++i) audio->preloadEffect(sfxMoneyBetting[i]);
    for (const char* effect : {kMoneyResult, kTickTock, kDiceRolling, kBell, kX2, kX3}) {
        audio->preloadEffect(effect);
    }
    audio->setBackgroundMusicVolume(0.5f);
    audio->setEffectsVolume(0.5f);
}

void SoundConfig::playSound(const std::string& path) {
    if (soundEnable) audio->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundConfig::playMusic(const std::string& path, bool loop) {
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic(path, loop);
    // The track is started even with music off, because setMusicEnable(true) is given no path and
    // can only resume what was started before.
    if (!musicEnable) audio->pauseBackgroundMusic();
}

void SoundConfig::stopMusic() {
    audio->stopBackgroundMusic(false);
}

void SoundConfig::PlayMoneyBettingSFX() {
    playSound(ResourceTables::moneyBettingSound(GUtils::RandomRange(0, MONEY_SOUND_COUNT)));
}

void SoundConfig::PlayMoneyResultSFX() {
    playSound(kMoneyResult);
}

void SoundConfig::PlayTickTockSFX() {
    playSound(kTickTock);
}

void SoundConfig::PlayDiceRollingSFX() {
    playSound(kDiceRolling);
}

void SoundConfig::PlayX2() {
    playSound(kX2);
}

void SoundConfig::PlayX3() {
    playSound(kX3);
}

void SoundConfig::PlayBellSFX() {
    playSound(kBell);
}
