/*
 * Exercises UserFigures, which writes balance and VIP level through to a UserInfo, keeps the mail
 * and reward counters itself, and tells its observers which Figure changed. An observer is
 * registered with an owner object and is called only while that owner lives. The fixture collects
 * the reported figures in one list, so the tests can check their order and number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "model/UserFigures.h"
#include "model/UserInfo.h"

namespace {

using Figure = UserFigures::Figure;

// Stands for a screen that observes the figures.
struct Screen : engine::Ref {};

engine::RefPtr<Screen> newScreen() {
    return engine::RefPtr<Screen>::adopt(new Screen());
}

// The member order matters: figures is built from *user, so user has to be declared first, and it
// is then destroyed after figures.
struct UserFiguresTest : ::testing::Test {
    engine::RefPtr<UserInfo> user = engine::RefPtr<UserInfo>::adopt(new UserInfo());
    UserFigures figures{*user};
    engine::RefPtr<Screen> owner = newScreen();
    std::vector<Figure> heard;

    void listen(engine::Ref* screen) {
        figures.observe(screen, [this](Figure figure) { heard.push_back(figure); });
    }
};

TEST_F(UserFiguresTest, EveryWriteKeepsTheFigureAndNamesItToTheObservers) {
    listen(owner.get());
    user->coin = std::numeric_limits<int32_t>::max() - 5;

    figures.credit(10);
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), user->coin) << "the one credit rule";
    figures.setBalance(120000, 3);
    EXPECT_EQ(120000, user->coin) << "the service's balance as it stands";
    EXPECT_EQ(3, user->vipLevel);
    figures.accountChanged();
    figures.setMailUnread(4);
    // 4 - 5 gives -1, so the count is not held at zero.
    figures.addMailUnread(-5);
    EXPECT_EQ(-1, figures.mailUnread());
    figures.setRewards(250);
    EXPECT_EQ(250, figures.rewards());

    // One entry per call, in call order. setBalance writes both coin and vipLevel yet reports
    // COINS once.
    EXPECT_EQ((std::vector<Figure>{Figure::COINS, Figure::COINS, Figure::ACCOUNT,
                                   Figure::MAIL_UNREAD, Figure::MAIL_UNREAD, Figure::REWARDS}),
              heard);

    figures.clearCounters();
    EXPECT_EQ(0, figures.mailUnread());
    EXPECT_EQ(0, figures.rewards());
    EXPECT_EQ(6u, heard.size()) << "clearing tells nobody";
}

TEST_F(UserFiguresTest, AnObserverWhoseOwnerIsGoneIsNeverCalled) {
    auto gone = newScreen();
    int goneCalls = 0;
    figures.observe(gone.get(), [&goneCalls](Figure) { ++goneCalls; });
    listen(owner.get());
    figures.setRewards(1);
    EXPECT_EQ(1, goneCalls);

    gone = nullptr;  // the screen closed: its object is freed
    figures.setRewards(2);
    figures.credit(5);
    EXPECT_EQ(1, goneCalls);
    EXPECT_EQ(3u, heard.size()) << "the live observer still hears every change";

    // A screen built again is a new owner: only its own observer runs.
    auto again = newScreen();
    listen(again.get());
    figures.setMailUnread(1);
    // Two live observers now write to the same list, so one change adds two entries: 3 + 2 = 5.
    EXPECT_EQ(5u, heard.size());
}

TEST_F(UserFiguresTest, AnObserverMayFreeAnotherOwnerWhileTheChangeIsTold) {
    auto second = newScreen();
    int secondCalls = 0;
    // This drops the last reference to the second owner in the middle of a notification. Whether
    // an owner lives must therefore be checked right before its own observer is called, not once
    // for the whole round. The test also relies on observers running in the order they were
    // registered.
    figures.observe(owner.get(), [&second](Figure) { second = nullptr; });
    figures.observe(second.get(), [&secondCalls](Figure) { ++secondCalls; });
    figures.setMailUnread(3);
    EXPECT_EQ(0, secondCalls) << "freed by the first observer before its turn";
}

}  // namespace
