/*
 * Checks how a path and its query names select a call, by comparing `CallTable::find` with a plain
 * scan of the same rows. The paths and names come largely from the table itself, so a new row is
 * covered without editing the test. A second test pins a few routes by name, which catches a table
 * whose rows are in the wrong order even though both lookups agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "service/CallTable.h"

namespace {

using sim::CallRequest;
using sim::CallRow;
using sim::CallTable;

// The routing rule read straight off the table: the first row in order that matches the path
// and names a `whenParam` the query carries, else the first matching row without one.
const CallRow* byScan(const std::string& path, const CallRequest& request) {
    const CallRow* fallback = nullptr;
    for (const CallRow& row : CallTable::rows()) {
        const size_t len = std::strlen(row.path);
        // The length check keeps an empty row path from being indexed before its start. A row path
        // ending in a slash matches as a prefix, so "a/" takes "a/b" but not "a"; other rows need
        // the whole path to be equal.
        const bool prefixRow = len > 0 && row.path[len - 1] == '/';
        if (prefixRow ? path.compare(0, len, row.path) != 0 : path != row.path) continue;
        // Finding a fallback does not end the scan, because a later row whose parameter is present
        // still wins over it.
        if (row.whenParam[0] == '\0') {
            if (!fallback) fallback = &row;
        } else if (request.has(row.whenParam)) {
            return &row;
        }
    }
    return fallback;
}

std::string nameOf(const CallRow* row) {
    return row ? row->name : "(none)";
}

TEST(ServiceCallTable, FindAnswersAsTheTableReadInOrder) {
    std::vector<std::string> paths = {"",
                                      "/",
                                      "user",
                                      "user/",
                                      "USER/LOGIN",
                                      "user/login/",
                                      "user/login?",
                                      "leaderboard",
                                      "leaderboard/",
                                      "leaderboard/win",
                                      "leaderboard//x"};
    std::vector<std::string> names = {"username"};
    for (const CallRow& row : CallTable::rows()) {
        paths.push_back(row.path);
        // One character too many and, below, only half the path probe for matches that are too
        // loose or too short.
        paths.push_back(std::string(row.path) + "x");
        paths.push_back(std::string(row.path).substr(0, std::strlen(row.path) / 2));
        if (row.whenParam[0] != '\0') names.push_back(row.whenParam);
    }
    for (const std::string& path : paths) {
        CallRequest bare;
        EXPECT_EQ(nameOf(CallTable::find(path, bare)), nameOf(byScan(path, bare))) << path;
        for (const std::string& name : names) {
            CallRequest with;
            // The value stays empty on both sides, so only the presence of the name varies.
            with.params[name] = "";
            EXPECT_EQ(nameOf(CallTable::find(path, with)), nameOf(byScan(path, with)))
                << path << " with " << name;
        }
    }
}

TEST(ServiceCallTable, AQueryNameTellsTheCallsOfOnePathApart) {
    CallRequest plain;
    CallRequest withUser;
    withUser.params["username"] = "nguoichoi01";
    EXPECT_EQ(nameOf(CallTable::find("system/version", withUser)), "GetSmartFoxInfo");
    EXPECT_NE(nameOf(CallTable::find("system/version", plain)), "GetSmartFoxInfo");
    EXPECT_NE(CallTable::find("system/version", plain), nullptr);
    EXPECT_EQ(nameOf(CallTable::find("leaderboard/win", plain)), "GetLeaderBoard");
    EXPECT_EQ(CallTable::find("user/onlinex", plain), nullptr);
}

}  // namespace
