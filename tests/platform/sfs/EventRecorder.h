#pragma once

#include <boost/shared_ptr.hpp>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sfs/BaseEvent.h"
#include "sfs/SmartFox.h"

// Records what a client delivers: each event's type, its parameters and the thread
// its listener ran on. `onEvent` lets a test act from inside a dispatch.
class EventRecorder {
public:
    struct Entry {
        std::string type;
        boost::shared_ptr<sfs::EventParams> params;
        std::thread::id thread;
    };

    // Registers one listener per SFSEvent type.
    void ListenToAll(sfs::SmartFox& client);
    void Listen(sfs::SmartFox& client, const boost::shared_ptr<std::string>& type);
    void ListenToLogs(sfs::SmartFox& client, sfs::LogLevel level);

    std::vector<std::string> Types() const;
    std::vector<Entry> Of(const boost::shared_ptr<std::string>& type) const;
    // The parameters of the only event of that type; fails the test otherwise.
    boost::shared_ptr<sfs::EventParams> Only(const boost::shared_ptr<std::string>& type) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    std::function<void(const Entry&)> onEvent;

private:
    static void Handle(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event);

    std::vector<Entry> entries_;
};
