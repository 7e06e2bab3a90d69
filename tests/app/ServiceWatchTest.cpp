/*
 * Feeds log lines to a ServiceWatch and asks it for a failure under the service's address. A
 * failure is kept until takeFailure() hands it out once, and an empty string means there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServiceWatch.h"

namespace {

// The closing slash matters: "/serviceX/a" does not start with this prefix, so it is not taken for
// a service call.
const std::string kService = "http://127.0.0.1:41234/service/";

TEST(ServiceWatchTest, AFailedServiceCallIsTakenOnceWithItsCallAndItsCauseInPlainWords) {
    ServiceWatch watch;
    watch.onLog("HttpClient: GET " + kService + "version/check failed: Couldn't connect to server");
    EXPECT_EQ("the service's call version/check failed: the connection was refused (Couldn't connect to server)",
              watch.takeFailure(kService));
    // The first call emptied the watch.
    EXPECT_EQ("", watch.takeFailure(kService));

    watch.onLog("HttpClient: GET " + kService + "captcha/captcha failed: Timeout was reached");
    EXPECT_EQ("the service's call captcha/captcha failed: it timed out without an answer (Timeout was reached)",
              watch.takeFailure(kService));
}

TEST(ServiceWatchTest, OtherLinesAndOtherAddressesAreNoServiceFailure) {
    ServiceWatch watch;
    const char* const others[] = {
        "HttpClient: GET http://127.0.0.1:41234/service/user/messages answered HTTP 404",
        "HttpClient: GET http://127.0.0.1:5555/avatar.png failed: Couldn't connect to server",
        "missing layout resStudio/scene/X.csb",
        "HttpClient: GET http://127.0.0.1:41234/serviceX/a failed: Timeout was reached",
    };
    for (const char* line : others) watch.onLog(line);
    // One line is an HTTP answer, one has another port, one is no HTTP line and one only resembles
    // the prefix.
    EXPECT_EQ("", watch.takeFailure(kService));
    // Passed-over lines are not kept for a later look.
    watch.onLog("HttpClient: GET " + kService + "a failed: Failure when receiving data from the peer");
    // A cause without a plainer wording stands as it came, with no parentheses.
    EXPECT_EQ("the service's call a failed: Failure when receiving data from the peer", watch.takeFailure(kService));
}

}  // namespace
