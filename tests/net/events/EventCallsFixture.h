#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EventDescribe.h"
#include "ServiceFixture.h"
#include "net/ServerModel.h"

// The service fixture with senders for the event calls: each sends its call with a callback
// that records, as one line of text, what the callback received. The senders capture what they
// use rather than `this`: g++ 12's UndefinedBehaviorSanitizer checks a member reached through
// `this` against the wrong object in a lambda that also captures a member-function pointer.
class EventCallsFixture : public ServiceFixture {
protected:
    using Record = std::function<void(const std::string&)>;
    using Sender = std::function<void(const Record&)>;

    template <class R>
    Sender rule(void (ServerModel::*method)(ServerModel::EventRecordCallback<R>)) {
        return [model = server, guard = &guard, method](const Record& record) {
            (model->*method)(
                {*guard, [record](R* r) { record(r ? event_describe::describe(*r) : "null"); }});
        };
    }
    template <class R>
    Sender list(void (ServerModel::*method)(ServerModel::EventListCallback<R>)) {
        return [model = server, guard = &guard, method](const Record& record) {
            (model->*method)({*guard, [record](engine::RefVector<R> l, bool ok, std::string m) {
                                  record(event_describe::outcome(l, ok, m));
                              }});
        };
    }
    Sender codes(void (ServerModel::*method)(ServerModel::EventCodesCallback));
    Sender claim(void (ServerModel::*method)(ServerModel::ResultCallback, const std::string&),
                 const std::string& id = "1");

    // Sends, waits until every reply is in, and gives what the callback recorded.
    std::vector<std::string> call(const Sender& send);

    ServerModel* server = ServerModel::getInstance();
};
