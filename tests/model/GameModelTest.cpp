/*
 * Checks that the GameInfo held by the GameModel singleton starts with its defaults and gets them
 * back from clear() in place, so a pointer fetched earlier stays usable.
 */
#include "engine/testing/EngineTest.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"

namespace {

using GameModelTest = engine::testing::EngineTest;

TEST_F(GameModelTest, HeldRecordStartsAndResetsToTheDefaults) {
    GameInfo* info = GameModel::Instance()->getGameInfo();
    ASSERT_NE(info, nullptr);
    // The default is -1, which differs from the 0 that a reply without this member gives.
    EXPECT_EQ(info->active1hot, -1);
    EXPECT_EQ(info->onlyTopup, 0);

    info->host = "10.0.0.1";
    info->port = 9933;
    info->onlyTopup = 1;
    info->uploadServer = "https://up.example";
    info->appVersion = "1.40";
    info->active1hot = 1;
    GameModel::Instance()->clear();
    EXPECT_EQ(GameModel::Instance()->getGameInfo(), info) << "reset, never replaced";
    EXPECT_EQ(info->host, "");
    EXPECT_EQ(info->port, 0);
    EXPECT_EQ(info->onlyTopup, 0);
    EXPECT_EQ(info->uploadServer, "");
    EXPECT_EQ(info->appVersion, "");
    EXPECT_EQ(info->active1hot, -1);
}

}  // namespace
