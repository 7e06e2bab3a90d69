/*
 * Checks SoundConfig through the log of calls that AudioEngine records: which sounds are loaded,
 * played, paused or stopped, and in what order. Tests clear the log once the set-up is done, act,
 * and then compare the entries or ask the engine for its present state. Switching effects off
 * silences them, while music started when switched off is kept paused until it is switched on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SettingsSandbox.h"
#include "engine/device/AudioEngine.h"
#include "framework/SoundConfig.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;

class SoundConfigTest : public SettingsSandbox {
protected:
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // The files of the effects played since the log was last cleared.
    static std::vector<std::string> playedEffects() {
        // Keeps the order of play and leaves out the other operations, so volume or stop calls do
        // not disturb the counts.
        std::vector<std::string> played;
        for (const auto& call : audio()->getCalls()) {
            if (call.operation == "playEffect") played.push_back(call.path);
        }
        return played;
    }
};

// An effect with one fixed file. The name is used in failure messages, and file is the path the
// engine must be given.
struct NamedEffect {
    const char* name;
    std::function<void()> play;
    const char* file;
};

const std::vector<NamedEffect>& namedEffects() {
    // Built once and shared by the tests. The lambdas ask for the instance when they run, so none
    // holds on to a SoundConfig that has since been dropped. The betting sound is not listed
    // because its file is drawn by chance.
    static const std::vector<NamedEffect> effects = {
        {"PlayMoneyResultSFX", [] { SoundConfig::getInstance()->PlayMoneyResultSFX(); },
         "sounds/MoneyResult.mp3"},
        {"PlayTickTockSFX", [] { SoundConfig::getInstance()->PlayTickTockSFX(); },
         "sounds/TickTock1s.mp3"},
        {"PlayDiceRollingSFX", [] { SoundConfig::getInstance()->PlayDiceRollingSFX(); },
         "sounds/DiceRolling.mp3"},
        {"PlayBellSFX", [] { SoundConfig::getInstance()->PlayBellSFX(); }, "sounds/bell.mp3"},
        {"PlayX2", [] { SoundConfig::getInstance()->PlayX2(); }, "sounds/x2.mp3"},
        {"PlayX3", [] { SoundConfig::getInstance()->PlayX3(); }, "sounds/x3.mp3"},
    };
    return effects;
}

// The order is part of the check: one music file, ten effects, then the two volumes, thirteen
// calls in all.
TEST_F(SoundConfigTest, BuildingItPreloadsEverySoundThenHalvesBothVolumes) {
    SoundConfig::getInstance();
    const std::vector<AudioCall> expected = {
        {"preloadBackgroundMusic", "sounds/bg_menu.mp3", ""},
        {"preloadEffect", "sounds/Money1.mp3", ""},
        {"preloadEffect", "sounds/Money2.mp3", ""},
        {"preloadEffect", "sounds/Money3.mp3", ""},
        {"preloadEffect", "sounds/Money4.mp3", ""},
        {"preloadEffect", "sounds/MoneyResult.mp3", ""},
        {"preloadEffect", "sounds/TickTock1s.mp3", ""},
        {"preloadEffect", "sounds/DiceRolling.mp3", ""},
        {"preloadEffect", "sounds/bell.mp3", ""},
        {"preloadEffect", "sounds/x2.mp3", ""},
        {"preloadEffect", "sounds/x3.mp3", ""},
        {"setBackgroundMusicVolume", "", "volume=0.5"},
        {"setEffectsVolume", "", "volume=0.5"},
    };
    const auto& calls = audio()->getCalls();
    // Stops here on a different count, since the loop below uses the same index for both lists.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i], expected[i]) << calls[i].toString();
        // The shipped assets hold every sound the system names.
        if (!expected[i].path.empty()) {
            // The two volume calls carry no path and are passed over.
            EXPECT_TRUE(audio()->isLoaded(expected[i].path)) << expected[i].path;
        }
    }
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.5f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SoundConfigTest, EffectsPlayOnceEachWhileOnAndNotAtAllWhileOff) {
    SoundConfig* sound = SoundConfig::getInstance();
    audio()->clearCalls();
    for (const auto& effect : namedEffects()) {
        effect.play();
        // Guards the back() below, which needs at least one entry.
        ASSERT_FALSE(audio()->getCalls().empty());
        EXPECT_EQ(audio()->getCalls().back(),
                  (AudioCall{"playEffect", effect.file, "loop=false pitch=1 pan=0 gain=1"}))
            << effect.name << ": " << audio()->getCalls().back().toString();
    }
    sound->PlayMoneyBettingSFX();
    // Six effects from the table and one betting sound make seven, so no call played twice.
    EXPECT_EQ(playedEffects().size(), namedEffects().size() + 1);

    sound->setSoundEnable(false);
    // Cleared after the switch, so whatever switching off records is not mixed with the attempts
    // that follow.
    audio()->clearCalls();
    for (const auto& effect : namedEffects()) effect.play();
    // Repeated because each call may draw a different file, and none of them may be heard.
    for (int i = 0; i < 20; ++i) sound->PlayMoneyBettingSFX();
    sound->playSound("sounds/bell.mp3");
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(SoundConfigTest, SwitchingEffectsOffStopsThosePlayingAndOnPlaysNothingByItself) {
    SoundConfig* sound = SoundConfig::getInstance();
    sound->PlayDiceRollingSFX();
    sound->PlayBellSFX();
    // Two effects must really be running, or the zero after switching off would show nothing.
    ASSERT_EQ(audio()->getPlayingEffectCount(), 2u);
    sound->setSoundEnable(false);
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0u);
    // From here on the log shows just what switching on does by itself.
    audio()->clearCalls();
    sound->setSoundEnable(true);
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0u);
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(SoundConfigTest, BetSoundsAreDrawnEvenlyFromTheFourMoneyFiles) {
    SoundConfig* sound = SoundConfig::getInstance();
    audio()->clearCalls();
    constexpr int kBets = 4000;
    for (int i = 0; i < kBets; ++i) sound->PlayMoneyBettingSFX();
    std::map<std::string, int> counts;
    for (const auto& file : playedEffects()) ++counts[file];
    // Exactly four different files were heard, so no other sound was drawn and none of the four
    // was left out.
    ASSERT_EQ(counts.size(), 4u);
    for (const char* file :
         {"sounds/Money1.mp3", "sounds/Money2.mp3", "sounds/Money3.mp3", "sounds/Money4.mp3"}) {
        // 1000 expected; the bound is more than five standard deviations away.
        EXPECT_NEAR(counts[file], kBets / 4, 150) << file;
    }
}

TEST_F(SoundConfigTest, MusicStartedWhileOffWaitsPausedUntilMusicIsSwitchedOn) {
    SoundConfig* sound = SoundConfig::getInstance();
    sound->setMusicEnable(false);
    sound->playMusic("sounds/bg_menu.mp3", true);
    // The track is handed to the engine even while music is off. That gives the later switch
    // something to resume.
    EXPECT_EQ(audio()->getBackgroundMusicPath(), "sounds/bg_menu.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    // The pause is the last call, so the track does not go on playing after playMusic() returns.
    EXPECT_EQ(audio()->getCalls().back().operation, "pauseBackgroundMusic");

    sound->setMusicEnable(true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound->setMusicEnable(false);
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());

    // Once the lobby has stopped the track there is nothing to resume.
    sound->stopMusic();
    // Switching on resumes a paused track but does not start a stopped one, so the silence below
    // is expected.
    sound->setMusicEnable(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundConfigTest, PlayingMusicReplacesTheTrackAndTheSameFileStartsOver) {
    SoundConfig* sound = SoundConfig::getInstance();
    sound->playMusic("sounds/bg_menu.mp3", true);
    // The first start is set-up; just the calls made by the second one are compared.
    audio()->clearCalls();
    sound->playMusic("sounds/bg_menu.mp3", false);
    const std::vector<AudioCall> expected = {
        {"stopBackgroundMusic", "sounds/bg_menu.mp3", "releaseData=false"},
        {"playBackgroundMusic", "sounds/bg_menu.mp3", "loop=false"},
    };
    ASSERT_EQ(audio()->getCalls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(audio()->getCalls()[i], expected[i]) << audio()->getCalls()[i].toString();
    }
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Stopping with releaseData=false keeps the file loaded, so the restart does not cost the
    // preload.
    EXPECT_TRUE(audio()->isLoaded("sounds/bg_menu.mp3"));
}

}  // namespace
