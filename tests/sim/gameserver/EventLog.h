#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "sfs/BaseEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"

// Everything a client delivers, in order.
class EventLog {
public:
    struct Entry {
        std::string type;
        boost::shared_ptr<sfs::EventParams> params;
    };

    void listenToAll(sfs::SmartFox& client);

    std::vector<std::string> types() const;
    std::vector<Entry> of(const boost::shared_ptr<std::string>& type) const;
    // The "params" of the extension replies named `command`, in order.
    std::vector<boost::shared_ptr<sfs::SFSObject>> replies(const std::string& command) const;
    void clear() { entries_.clear(); }

private:
    static void handle(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event);

    std::vector<Entry> entries_;
};
