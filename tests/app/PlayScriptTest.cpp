/*
 * Runs a PlayScript by hand, one onFrame() call standing for one frame, and checks the returned
 * state, the failure text and the lines written to the transcript. A step is polled until it is
 * ready, then its action runs, and the step after it gets its first poll on a later frame. An
 * empty string from an action or from the guard lets the script go on; other text ends it and
 * becomes part of the failure. The timing tests count calls that return Running, so the call that
 * ends the script is not counted.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "Transcript.h"

namespace {

using Poll = PlayScript::Poll;

class PlayScriptTest : public ::testing::Test {
protected:
    // Members are built from top to bottom: transcript is constructed on out, and script on
    // transcript, so this order must stay.
    std::ostringstream out;
    Transcript transcript{out};
    PlayScript script{transcript};
    std::vector<std::string> did;
};

TEST_F(PlayScriptTest, StepsActOnceInOrderEachFromTheFrameAfterThePreviousOne) {
    bool firstReady = false;
    int secondPolls = 0;
    // The fields are the name, the bound in frames, the poll, the action and the hint. The lambdas
    // capture by reference, so changing firstReady between frames changes what the next poll
    // answers.
    script.add({"first", 10, [&] { return Poll::readyIf(firstReady); },
                [&] {
                    did.push_back("first");
                    return std::string();
                },
                nullptr});
    script.add({"second", 10,
                [&] {
                    ++secondPolls;
                    return Poll::ready();
                },
                [&] {
                    did.push_back("second");
                    return std::string();
                },
                nullptr});

    EXPECT_EQ(script.onFrame(), PlayScript::State::Running);
    EXPECT_TRUE(did.empty());
    firstReady = true;
    EXPECT_EQ(script.onFrame(), PlayScript::State::Running);
    EXPECT_EQ(did, std::vector<std::string>{"first"});
    // The first step became ready and acted in this frame, yet the second was not even polled: one
    // frame never carries two steps here.
    EXPECT_EQ(secondPolls, 0);

    EXPECT_EQ(script.onFrame(), PlayScript::State::Done);
    EXPECT_EQ(did, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(secondPolls, 1);
    EXPECT_EQ(script.onFrame(), PlayScript::State::Done);
    EXPECT_EQ(did.size(), 2u);
    // Only the frame spent waiting is counted: the first call waited, the second acted, hence 1.
    EXPECT_NE(out.str().find("step    first (after 1 frames)"), std::string::npos);
}

TEST_F(PlayScriptTest, AStepWaitsItsBoundThenFailsNamingItselfAndItsHint) {
    // With a bound of 3, calls 1 to 3 return Running and call 4 fails. The hint is asked for text
    // to put in parentheses after the message.
    script.add({"the lobby scene shows", 3, [] { return Poll::wait(); }, nullptr,
                [] { return std::string("status \"Đang kết nối...\""); }});
    script.add({"never reached", 3,
                [&] {
                    did.push_back("polled");
                    return Poll::ready();
                },
                nullptr, nullptr});

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(script.onFrame(), PlayScript::State::Running) << frame;
    }
    EXPECT_EQ(script.onFrame(), PlayScript::State::Failed);
    EXPECT_EQ(script.failure(),
              "the lobby scene shows: did not happen within 3 frames (status \"Đang kết nối...\")");
    EXPECT_NE(out.str().find("FAILED  the lobby scene shows"), std::string::npos);
    // A failure is final: further frames repeat it, and the step behind it is never polled, so did
    // stays empty.
    EXPECT_EQ(script.onFrame(), PlayScript::State::Failed);
    EXPECT_TRUE(did.empty());
}

TEST_F(PlayScriptTest, AFailedPollOrActionEndsTheScriptAtOnce) {
    // The first pass fails in the poll, the second has a ready poll and an action that returns
    // text. Both must end in the same failure on the first frame.
    for (bool inAction : {false, true}) {
        PlayScript one(transcript);
        one.add({"the sign-up", 100,
                 [inAction] { return inAction ? Poll::ready() : Poll::fail("box [Lỗi]"); },
                 [] { return std::string("box [Lỗi]"); }, nullptr});
        one.add({"after", 100,
                 [&] {
                     did.push_back("after");
                     return Poll::ready();
                 },
                 nullptr, nullptr});
        EXPECT_EQ(one.onFrame(), PlayScript::State::Failed);
        EXPECT_EQ(one.failure(), "the sign-up: box [Lỗi]");
        EXPECT_EQ(one.onFrame(), PlayScript::State::Failed);
    }
    EXPECT_TRUE(did.empty());
}

TEST(TranscriptTest, QuotesTextsOnOneLine) {
    // A line break becomes the two characters \n, quotes and backslashes each gain a backslash,
    // and the accented letters pass unchanged.
    EXPECT_EQ(Transcript::quote("Không thể đăng nhập\nLý do: \"x\"\\"),
              "\"Không thể đăng nhập\\nLý do: \\\"x\\\"\\\\\"");
}

TEST_F(PlayScriptTest, AStepThatDoesNotApplyAtItsTurnIsPassedOverWithoutALine) {
    // Whether the step applies is known only once the step before it has acted.
    bool applies = true;
    script.add({"decides", 10, [] { return Poll::ready(); },
                [&] {
                    applies = false;
                    return std::string();
                },
                nullptr});
    // The second argument of add() is asked at the step's turn, and true passes the step over. The
    // poll would fail the script, so reaching Done also proves it was not polled.
    script.add({"passed over", 10, [] { return Poll::fail("polled"); }, nullptr, nullptr},
               [&] { return !applies; });
    script.add({"last", 10, [] { return Poll::ready(); }, nullptr, nullptr});
    PlayScript::State state = PlayScript::State::Running;
    // The limit of 10 only keeps a stuck script from looping forever; the test does not fix how
    // many frames the passing over takes.
    for (int frame = 0; frame < 10 && state == PlayScript::State::Running; ++frame) {
        state = script.onFrame();
    }
    EXPECT_EQ(PlayScript::State::Done, state) << script.failure();
    EXPECT_EQ(std::string::npos, out.str().find("passed over"));
    EXPECT_NE(std::string::npos, out.str().find("step    last"));
}

TEST_F(PlayScriptTest, TheGuardEndsALongWaitInTheFrameItSpeaksNamingTheStep) {
    std::string gone;
    // The guard reads gone anew on each frame. While it is empty the step waits on, far below its
    // bound of 1800.
    script.setGuard([&] { return gone; });
    script.add({"the lobby shows its promotions", 1800, [] { return Poll::wait(); }, nullptr, nullptr});
    EXPECT_EQ(PlayScript::State::Running, script.onFrame());
    EXPECT_EQ(PlayScript::State::Running, script.onFrame());
    gone = "the lobby scene is gone";
    EXPECT_EQ(PlayScript::State::Failed, script.onFrame());
    EXPECT_EQ("the lobby shows its promotions: the lobby scene is gone", script.failure());
}

TEST_F(PlayScriptTest, HeldFramesStretchABoundUpToItsLimitThenTheStepTimesOut) {
    bool held = true;
    script.setHold([&] { return held; }, 10);
    script.add({"the version check passes", 3, [] { return Poll::wait(); }, nullptr, nullptr});
    // Counts the Running results only; the limit of 100 ends the loop if the step never times out.
    int frames = 0;
    while (script.onFrame() == PlayScript::State::Running && frames < 100) ++frames;
    // 3 frames stretched ten times: 27 held, then the 3 of the bound and the one past it.
    EXPECT_EQ(27 + 3, frames);
    // The message gives the bound as written in the step, 3, and not the 30 frames that really
    // went by.
    EXPECT_EQ("the version check passes: did not happen within 3 frames", script.failure());
}

TEST_F(PlayScriptTest, FramesNotHeldCountAsBefore) {
    script.setHold([] { return false; }, 10);
    script.add({"waits", 3, [] { return Poll::wait(); }, nullptr, nullptr});
    int frames = 0;
    while (script.onFrame() == PlayScript::State::Running && frames < 100) ++frames;
    // With nothing held the factor of 10 has no effect: three Running results, then the failure.
    EXPECT_EQ(3, frames);
}

}  // namespace
