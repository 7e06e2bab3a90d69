/*
 * Checks the audio engine through its reported state: what plays, what is paused, what is loaded,
 * the volumes, the log lines and the record of calls. Sound files are small placeholders in a
 * scratch folder that the search paths point to, so lookups succeed or fail by file name alone.
 * Music is a single track with its own pause state, while effects are handled by the id that
 * playEffect returns. Engine, search paths and log sink are shared by the whole process, so the
 * fixture sets them up before each test and puts them back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/device/AudioEngine.h"
#include "engine/device/FileUtils.h"
#include "support/ScratchFolder.h"

using engine::AudioCall;
using engine::AudioEngine;
using ::testing::ElementsAre;

// Gives each test a reset engine, three existing sound files and a captured log. The saved search
// paths are the only earlier state it has to hand back.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        for (const char* name : {"sounds/bg_menu.mp3", "sounds/bell.mp3", "sounds/x2.mp3"}) {
            dir_.write(name, "sound");
        }
        engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        AudioEngine::resetForTesting();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed;
        // TearDown does that first.
        engine::Log::setSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        AudioEngine::resetForTesting();
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
    }

    // Being static, it can be called from lambdas that capture nothing, which is what lets the
    // case table below store them as plain function pointers.
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    test_support::ScratchFolder dir_;
    std::vector<std::string> saved_;
    std::vector<std::string> log_;
};

TEST_F(AudioEngineTest, PausingTheMusicLeavesEffectsPlaying) {
    audio()->playBackgroundMusic("sounds/bg_menu.mp3", true);
    unsigned int bell = audio()->playEffect("sounds/bell.mp3", true);
    // Id 0 means that nothing was started, so the checks on this id would be meaningless without
    // this assertion.
    ASSERT_NE(bell, 0u);

    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    EXPECT_TRUE(audio()->isEffectPlaying(bell));

    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicPath(), "sounds/bg_menu.mp3");
    EXPECT_TRUE(audio()->isEffectPlaying(bell));
}

// Resume may only continue music that is paused. Pausing after a stop must not count as a pause,
// so that case stays silent, while music already playing simply goes on.
TEST_F(AudioEngineTest, ResumeStartsNothingThatIsNotPaused) {
    struct Case {
        const char* name;
        void (*before)();
        bool playingAfter;
    };
    const std::vector<Case> cases = {
        {"nothing ever played", [] {}, false},
        {"stopped",
         [] {
             audio()->playBackgroundMusic("sounds/bg_menu.mp3", true);
             audio()->stopBackgroundMusic();
         },
         false},
        {"paused while stopped",
         [] {
             audio()->playBackgroundMusic("sounds/bg_menu.mp3", true);
             audio()->stopBackgroundMusic();
             audio()->pauseBackgroundMusic();
         },
         false},
        {"already playing", [] { audio()->playBackgroundMusic("sounds/bg_menu.mp3", true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset engine, or music left by the one before would decide the
        // result.
        AudioEngine::resetForTesting();
        c.before();
        audio()->resumeBackgroundMusic();
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), c.playingAfter);
        EXPECT_FALSE(audio()->isBackgroundMusicPaused());
    }
}

// Stopping ends playback in both rounds; only the release flag decides whether the preloaded file
// still counts as loaded.
TEST_F(AudioEngineTest, StoppingKeepsTheMusicDataUnlessAskedToRelease) {
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        AudioEngine::resetForTesting();
        audio()->preloadBackgroundMusic("sounds/bg_menu.mp3");
        audio()->playBackgroundMusic("sounds/bg_menu.mp3", true);
        audio()->stopBackgroundMusic(release);
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        EXPECT_EQ(audio()->isLoaded("sounds/bg_menu.mp3"), !release);
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float given;
        float kept;
    };
    // NaN fails every ordered comparison, so a simple pair of limit checks could let it through;
    // here it must end up as 0. The expected values are compared exactly, since clamping involves
    // no rounding.
    const std::vector<Case> cases = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.1f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f},
    };
    for (const auto& c : cases) {
        audio()->setBackgroundMusicVolume(c.given);
        audio()->setEffectsVolume(c.given);
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio()->getEffectsVolume(), c.kept) << c.given;
    }
}

TEST_F(AudioEngineTest, AMissingFileIsReportedOnceAndPlaysNothing) {
    // Music is already playing so that the later request for a missing track has something to
    // stop: a failed start does not leave the old track running.
    audio()->playBackgroundMusic("sounds/bg_menu.mp3", true);
    audio()->preloadEffect("sounds/gone.mp3");
    EXPECT_EQ(audio()->playEffect("sounds/gone.mp3"), 0u);
    EXPECT_EQ(audio()->playEffect("sounds/gone.mp3"), 0u);
    audio()->playBackgroundMusic("sounds/gone-music.mp3", true);

    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0u);
    // The preload and two play attempts for the same missing effect give one line together. The
    // missing music is another file and gets its own line.
    EXPECT_THAT(log_, ElementsAre("AudioEngine: cannot find sound sounds/gone.mp3",
                                  "AudioEngine: cannot find sound sounds/gone-music.mp3"));
}

// The second effect loops, and it survives stopping the first by id; only stopping all of them
// brings the count to 0.
TEST_F(AudioEngineTest, EffectsStopByIdOrAllTogether) {
    unsigned int bell = audio()->playEffect("sounds/bell.mp3");
    unsigned int x2 = audio()->playEffect("sounds/x2.mp3", true);
    EXPECT_NE(bell, x2);
    audio()->stopEffect(bell);
    EXPECT_FALSE(audio()->isEffectPlaying(bell));
    EXPECT_TRUE(audio()->isEffectPlaying(x2));
    audio()->stopEffect(12345);  // unknown ids are harmless
    audio()->stopAllEffects();
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0u);
}

TEST_F(AudioEngineTest, AFullMixerDropsTheOldestEffectThatDoesNotLoop) {
    unsigned int looping = audio()->playEffect("sounds/x2.mp3", true);
    unsigned int oldest = audio()->playEffect("sounds/bell.mp3");
    // Counting starts at 2 because the looping effect and the oldest bell already take two voices.
    // The loop therefore fills the mixer exactly, and the next call has to push one out.
    for (size_t i = 2; i < AudioEngine::kMaxVoices; ++i) audio()->playEffect("sounds/bell.mp3");
    unsigned int newest = audio()->playEffect("sounds/bell.mp3");

    EXPECT_EQ(audio()->getPlayingEffectCount(), AudioEngine::kMaxVoices);
    // The looping effect was started before all the others, so age alone would have picked it; it
    // is spared because it loops.
    EXPECT_TRUE(audio()->isEffectPlaying(looping));
    EXPECT_FALSE(audio()->isEffectPlaying(oldest));
    EXPECT_TRUE(audio()->isEffectPlaying(newest));
}

// The record keeps calls in the order made and writes out default arguments too: the stop is
// called without any, yet reads releaseData=false. Stops and pauses name the file concerned,
// although the caller passes only an id or nothing.
TEST_F(AudioEngineTest, TheCallLogReadsAsTheCallsMade) {
    audio()->preloadBackgroundMusic("sounds/bg_menu.mp3");
    audio()->setBackgroundMusicVolume(0.5f);
    audio()->playBackgroundMusic("sounds/bg_menu.mp3", true);
    unsigned int id = audio()->playEffect("sounds/bell.mp3", false, 1.0f, 0.0f, 1.0f);
    audio()->stopEffect(id);
    audio()->pauseBackgroundMusic();
    audio()->stopBackgroundMusic();

    std::vector<std::string> calls;
    for (const auto& call : audio()->getCalls()) calls.push_back(call.toString());
    EXPECT_THAT(calls, ElementsAre("preloadBackgroundMusic sounds/bg_menu.mp3",
                                   "setBackgroundMusicVolume volume=0.5",
                                   "playBackgroundMusic sounds/bg_menu.mp3 loop=true",
                                   "playEffect sounds/bell.mp3 loop=false pitch=1 pan=0 gain=1",
                                   "stopEffect sounds/bell.mp3 id=" + std::to_string(id),
                                   "pauseBackgroundMusic sounds/bg_menu.mp3",
                                   "stopBackgroundMusic sounds/bg_menu.mp3 releaseData=false"));
    EXPECT_EQ(audio()->getCalls()[2],
              (AudioCall{"playBackgroundMusic", "sounds/bg_menu.mp3", "loop=true"}));

    // Clearing empties only the record of calls; the loaded sounds stay loaded.
    audio()->clearCalls();
    EXPECT_TRUE(audio()->getCalls().empty());
    EXPECT_TRUE(audio()->isLoaded("sounds/bg_menu.mp3"));
}
