/*
 * Turns ServerModel's event calls into senders that differ only in the method they hold, so call()
 * can run any of them and return what its callback received as text.
 */
#include "EventCallsFixture.h"

EventCallsFixture::Sender EventCallsFixture::codes(
    void (ServerModel::*method)(ServerModel::EventCodesCallback)) {
    // The guard is captured by address, so a sender must not outlive its fixture.
    return [model = server, guard = &guard, method](const Record& record) {
        (model->*method)({*guard, [record](std::vector<std::string> l, bool ok, std::string m) {
                              record(event_describe::outcome(l, ok, m));
                          }});
    };
}

EventCallsFixture::Sender EventCallsFixture::claim(
    void (ServerModel::*method)(ServerModel::ResultCallback, const std::string&),
    const std::string& id) {
    return [model = server, guard = &guard, method, id](const Record& record) {
        (model->*method)(
            {*guard, [record](bool ok, std::string m) { record(event_describe::outcome(ok, m)); }},
            id);
    };
}

std::vector<std::string> EventCallsFixture::call(const Sender& send) {
    std::vector<std::string> outcomes;
    send([&outcomes](const std::string& o) { outcomes.push_back(o); });
    // The callback writes to a local, so the replies must be in before returning. EXPECT is used
    // because ASSERT cannot leave a function that returns a value.
    EXPECT_TRUE(settle());
    return outcomes;
}
