#include <gtest/gtest.h>

#include "TestService.h"

namespace {

// Reading lobby data builds each reply in memory of its own: however often the lists are read,
// the store holds no more than after the first read (which may make the account's empty state).
TEST(ServiceReplyMemory, ReadsLeaveTheStoreAsItWas) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    const std::string token = service.login("nguoichoi01", "matkhau0001");
    ASSERT_FALSE(token.empty());
    const TestService::Params user = {{"username", "nguoichoi01"}, {"sessiontoken", token}};
    const char* const reads[] = {
        "system/promotions",   "notificationevent/getinfo",
        "levelreward/history", "vipuser/getinfo",
        "user/messages",       "coffer/history",
        "system/topuphistory", "system/redeemhistory",
        "user/5avatar",        "system/redeemcardall",
        "leaderboard/win",
    };
    auto readAll = [&] {
        for (const char* path : reads) {
            const auto reply = service.get(path, user);
            ASSERT_TRUE(reply.json.IsObject()) << path;
        }
    };
    readAll();
    const size_t settled = service.sim().storeMemoryBytes();
    for (int i = 0; i < 30; ++i) readAll();
    EXPECT_EQ(service.sim().storeMemoryBytes(), settled);

    // Marking the same mail read again and again changes one flag in place.
    const auto mail = service.get("user/messages", user);
    ASSERT_TRUE(mail.json["messages"].IsArray());
    ASSERT_GT(mail.json["messages"].Size(), 0u);
    const auto& first = mail.json["messages"][0];
    TestService::Params mark = user;
    mark["messageid"] = std::to_string(intOf(first, "id"));
    mark["kind"] = textOf(first, "kind");
    EXPECT_EQ(intOf(service.get("user/markasread", mark).json, "status"), 1);
    const size_t marked = service.sim().storeMemoryBytes();
    for (int i = 0; i < 30; ++i) service.get("user/markasread", mark);
    EXPECT_EQ(service.sim().storeMemoryBytes(), marked);
}

}  // namespace
