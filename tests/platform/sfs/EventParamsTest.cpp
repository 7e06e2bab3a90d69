// The parameters of an event: typed by name, a name set again replaced, as many as asked.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/EventParams.h"
#include "sfs/SFSObject.h"

namespace {

TEST(EventParams, ANameHoldsItsLastValueOfItsOwnType) {
    sfs::EventParams params;
    params.SetValue<std::string>("cmd", "bet");
    params.SetValue<std::int32_t>("errorCode", 7);
    params.SetValue<std::int32_t>("errorCode", 8);  // replaced, not added
    params.SetValue<std::string>("cmd", "bet_response");

    EXPECT_EQ(*params.Get<std::int32_t>("errorCode"), 8);
    EXPECT_EQ(*params.Get<std::string>("cmd"), "bet_response");
    EXPECT_FALSE(params.Get<std::string>("errorCode"));  // another type reads as absent
    EXPECT_FALSE(params.Get<std::int32_t>("missing"));
    EXPECT_FALSE(params.Contains("missing"));
    EXPECT_EQ(params.Keys(), (std::vector<std::string>{"cmd", "errorCode"}));
}

TEST(EventParams, MoreParametersThanAnEventUsuallyHasAreAllKept) {
    sfs::EventParams params;
    const std::vector<std::string> names{"room", "sender", "message", "data", "zone", "user"};
    for (std::size_t i = 0; i < names.size(); ++i)
        params.SetValue<std::int32_t>(names[i], static_cast<std::int32_t>(i));
    auto object = sfs::SFSObject::NewInstance();
    params.Set("data", object);  // an early name replaced once the list is long

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "data") continue;
        ASSERT_TRUE(params.Get<std::int32_t>(names[i])) << names[i];
        EXPECT_EQ(*params.Get<std::int32_t>(names[i]), static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(params.Get<sfs::SFSObject>("data"), object);
    EXPECT_EQ(params.Keys(),
              (std::vector<std::string>{"data", "message", "room", "sender", "user", "zone"}));
}

}  // namespace
