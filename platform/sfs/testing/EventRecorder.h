#pragma once

#include <boost/shared_ptr.hpp>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sfs/BaseEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"

namespace sfs {
namespace testing {

// Records what a client delivers, in order: each event's type, its parameters
// and the thread its listener ran on. `onEvent` lets a test act from inside a
// dispatch. The recorder must outlive the client's listeners.
class EventRecorder {
public:
    struct Entry {
        std::string type;
        boost::shared_ptr<EventParams> params;
        std::thread::id thread;
    };

    // Registers one listener per SFSEvent type.
    void ListenToAll(SmartFox& client);
    void Listen(SmartFox& client, const boost::shared_ptr<std::string>& type);
    void ListenToLogs(SmartFox& client, LogLevel level);

    std::vector<std::string> Types() const;
    std::vector<Entry> Of(const boost::shared_ptr<std::string>& type) const;
    // The parameters of the only event of that type; throws std::logic_error
    // (failing the test) when there are none or several.
    boost::shared_ptr<EventParams> Only(const boost::shared_ptr<std::string>& type) const;
    // The "params" of the extension replies named `command`, in order.
    std::vector<boost::shared_ptr<SFSObject>> Replies(const std::string& command) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    std::function<void(const Entry&)> onEvent;

private:
    static void Handle(DelegateContext context, boost::shared_ptr<BaseEvent> event);

    std::vector<Entry> entries_;
};

}  // namespace testing
}  // namespace sfs
