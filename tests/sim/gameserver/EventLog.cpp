/*
 * Records what one client delivers and lets tests query it afterwards. A single static handler is
 * registered for every listed event type and appends the type and parameters to one list, which
 * the query methods scan without changing. Extension replies are found in two steps: first by
 * event type, then by the command name inside the parameters. The list keeps arrival order and so
 * do the results of all queries.
 */
#include "EventLog.h"

#include <boost/make_shared.hpp>

#include "sfs/SFSEvent.h"

// The client is handed a raw pointer to this log, so the log must stay at the same address for as
// long as the client can deliver events.
void EventLog::listenToAll(sfs::SmartFox& client) {
    using sfs::SFSEvent;
    for (const auto& type : {SFSEvent::CONNECTION,
                             SFSEvent::CONNECTION_LOST,
                             SFSEvent::LOGIN,
                             SFSEvent::LOGIN_ERROR,
                             SFSEvent::LOGOUT,
                             SFSEvent::EXTENSION_RESPONSE,
                             SFSEvent::ROOM_JOIN,
                             SFSEvent::ROOM_JOIN_ERROR,
                             SFSEvent::ROOM_CREATION_ERROR,
                             SFSEvent::ROOM_ADD,
                             SFSEvent::ROOM_REMOVE,
                             SFSEvent::ROOM_VARIABLES_UPDATE,
                             SFSEvent::USER_VARIABLES_UPDATE,
                             SFSEvent::USER_ENTER_ROOM,
                             SFSEvent::USER_EXIT_ROOM,
                             SFSEvent::USER_COUNT_CHANGE,
                             SFSEvent::PUBLIC_MESSAGE,
                             SFSEvent::OBJECT_MESSAGE,
                             SFSEvent::INVITATION,
                             SFSEvent::INVITATION_REPLY,
                             SFSEvent::INVITATION_REPLY_ERROR}) {
        client.AddEventListener(
            type, boost::make_shared<sfs::EventListenerDelegate>(
                      &EventLog::handle, reinterpret_cast<sfs::DelegateContext>(this)));
    }
}

// Static because the delegate takes a plain function; the context carries the log registered
// above. Parameters are kept through a shared pointer and not copied.
void EventLog::handle(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event) {
    reinterpret_cast<EventLog*>(context)->entries_.push_back({*event->Type(), event->Params()});
}

std::vector<std::string> EventLog::types() const {
    std::vector<std::string> out;
    for (const auto& entry : entries_) out.push_back(entry.type);
    return out;
}

std::vector<EventLog::Entry> EventLog::of(const boost::shared_ptr<std::string>& type) const {
    std::vector<Entry> out;
    for (const auto& entry : entries_) {
        // Compares the text and not the pointer, so any string with the same content matches.
        if (entry.type == *type) out.push_back(entry);
    }
    return out;
}

std::vector<boost::shared_ptr<sfs::SFSObject>> EventLog::replies(const std::string& command) const {
    std::vector<boost::shared_ptr<sfs::SFSObject>> out;
    for (const auto& entry : of(sfs::SFSEvent::EXTENSION_RESPONSE)) {
        auto cmd = entry.params->Get<std::string>("cmd");
        auto params = entry.params->Get<sfs::SFSObject>("params");
        // A reply without a command or without parameters is skipped, so callers get no null
        // pointers.
        if (cmd && *cmd == command && params) out.push_back(params);
    }
    return out;
}
