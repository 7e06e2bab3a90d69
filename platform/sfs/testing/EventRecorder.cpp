/*
 * Records the events and log messages a client raises, so a test can ask afterwards what happened.
 * The Listen methods register one shared handler, which finds its recorder through the context
 * pointer and appends to `entries_`; the queries scan that list in order of arrival. Nothing here
 * locks the list, so queries must not overlap with events being handled.
 */
#include "sfs/testing/EventRecorder.h"

#include <boost/make_shared.hpp>
#include <stdexcept>

#include "sfs/SFSEvent.h"

namespace sfs {
namespace testing {

void EventRecorder::ListenToAll(SmartFox& client) {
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
                             SFSEvent::INVITATION_REPLY_ERROR,
                             SFSEvent::PING_PONG}) {
        Listen(client, type);
    }
}

// The client gets `this` as a bare pointer, so the recorder must stay at its address for as long
// as the client can raise events.
void EventRecorder::Listen(SmartFox& client, const boost::shared_ptr<std::string>& type) {
    client.AddEventListener(
        type, boost::make_shared<EventListenerDelegate>(
                  &EventRecorder::Handle, reinterpret_cast<DelegateContext>(this)));
}

void EventRecorder::ListenToLogs(SmartFox& client, LogLevel level) {
    client.AddLogListener(
        level, boost::make_shared<EventListenerDelegate>(
                   &EventRecorder::Handle, reinterpret_cast<DelegateContext>(this)));
}

void EventRecorder::Handle(DelegateContext context, boost::shared_ptr<BaseEvent> event) {
    auto* self = reinterpret_cast<EventRecorder*>(context);
    Entry entry{*event->Type(), event->Params(), std::this_thread::get_id()};
    // Stored before the callback runs, so `onEvent` already finds the event in the queries. It is
    // given the local entry because an event raised inside the callback may grow the list and move
    // its elements.
    self->entries_.push_back(entry);
    if (self->onEvent) self->onEvent(entry);
}

std::vector<std::string> EventRecorder::Types() const {
    std::vector<std::string> types;
    for (const auto& entry : entries_) types.push_back(entry.type);
    return types;
}

std::vector<EventRecorder::Entry> EventRecorder::Of(
    const boost::shared_ptr<std::string>& type) const {
    std::vector<Entry> matching;
    for (const auto& entry : entries_) {
        // Compares the text and not the pointers, so an equal name held in another string matches
        // too.
        if (entry.type == *type) matching.push_back(entry);
    }
    return matching;
}

boost::shared_ptr<EventParams> EventRecorder::Only(
    const boost::shared_ptr<std::string>& type) const {
    auto matching = Of(type);
    // None is as wrong as several: two logins throw "2 events of type", followed by the type's
    // name.
    if (matching.size() != 1) {
        // Thrown rather than asserted so this library needs no test framework;
        // the test reports it as its failure.
        throw std::logic_error(std::to_string(matching.size()) + " events of type " + *type +
                               ", expected one");
    }
    return matching.front().params;
}

std::vector<boost::shared_ptr<SFSObject>> EventRecorder::Replies(const std::string& command) const {
    std::vector<boost::shared_ptr<SFSObject>> replies;
    for (const auto& entry : Of(SFSEvent::EXTENSION_RESPONSE)) {
        auto cmd = entry.params->Get<std::string>("cmd");
        auto params = entry.params->Get<SFSObject>("params");
        // A reply without params is left out, so the result may be shorter than the number of
        // responses to the command.
        if (cmd && *cmd == command && params) replies.push_back(params);
    }
    return replies;
}

}  // namespace testing
}  // namespace sfs
