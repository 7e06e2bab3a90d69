/*
 * Turns the client's callbacks into a list that tests can query afterwards. The Listen methods
 * register delegates that carry the recorder's address as context, and Handle casts it back,
 * stores the event and then calls the test's hook. The queries read that list in order of arrival.
 * Because the client holds only a raw address, a recorder must stay alive and in place for as long
 * as events can reach it.
 */
#include "EventRecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "sfs/SFSEvent.h"

void EventRecorder::ListenToAll(sfs::SmartFox& client) {
    using sfs::SFSEvent;
    // A type left out of this list is never recorded, so a comparison of Types() could not notice
    // such an event.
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

// Each call makes a new delegate, so listening twice to the same type registers two separate
// listeners.
void EventRecorder::Listen(sfs::SmartFox& client, const boost::shared_ptr<std::string>& type) {
    client.AddEventListener(
        type, boost::make_shared<sfs::EventListenerDelegate>(
                  &EventRecorder::Handle, reinterpret_cast<sfs::DelegateContext>(this)));
}

void EventRecorder::ListenToLogs(sfs::SmartFox& client, sfs::LogLevel level) {
    client.AddLogListener(
        level, boost::make_shared<sfs::EventListenerDelegate>(
                   &EventRecorder::Handle, reinterpret_cast<sfs::DelegateContext>(this)));
}

void EventRecorder::Handle(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent> event) {
    auto* self = reinterpret_cast<EventRecorder*>(context);
    // The hook gets this local entry, not a reference into entries_, so it may call Clear without
    // invalidating its argument.
    Entry entry{*event->Type(), event->Params(), std::this_thread::get_id()};
    // Stored before the hook runs, so an event counts as heard even if the hook throws or
    // disconnects the client.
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
        if (entry.type == *type) matching.push_back(entry);
    }
    return matching;
}

boost::shared_ptr<sfs::EventParams> EventRecorder::Only(
    const boost::shared_ptr<std::string>& type) const {
    auto matching = Of(type);
    // A non-fatal check, as ASSERT cannot be used in a function that returns a value. With no
    // match the caller gets empty parameters instead of null; with several, those of the first.
    EXPECT_EQ(matching.size(), 1u) << "events of type " << *type;
    return matching.empty() ? boost::make_shared<sfs::EventParams>() : matching.front().params;
}
