/*
 * Keeps a table of named waits, each tied to the blocker it was started on and timed by an action
 * running on that blocker. start adds a show and restarts the timer; then either finish counts the
 * show off or expire takes all of them down and remembers how many answers are still to come. That
 * memory is what lets finish tell a late answer from a timely one. Entries stay in the table after
 * a wait ends.
 */
#include "framework/popups/BlockerTimeout.h"

#include <map>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakRef.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/LoadingLayer.h"
#include "framework/popups/MessageBox.h"

namespace {

struct Wait {
    engine::WeakRef<LoadingLayer> blocker;  // the blocker the shows belong to
    int tag = 0;                            // of the timer action on that blocker
    int shows = 0;                          // still up, taken down by finish or the time-out
    int expired = 0;                        // taken down by the time-out, not yet answered
    std::function<void()> onExpired;
};

// Far from the tags the system gives its own actions.
constexpr int kFirstTag = 0x7B10'0000;

std::map<std::string, Wait>& waits() {
    static std::map<std::string, Wait> table;
    return table;
}

LoadingLayer* blockerUp() {
    LoadingLayer* blocker = LoadingLayer::existingInstance();
    return blocker && blocker->getIsInit() && blocker->getParent() ? blocker : nullptr;
}

// Gives a name the same tag for the whole run, so a restart can find the old timer: the third new
// name gets kFirstTag + 2.
int tagFor(const std::string& name) {
    static std::map<std::string, int> tags;
    auto found = tags.find(name);
    if (found != tags.end()) return found->second;
    const int tag = kFirstTag + static_cast<int>(tags.size());
    tags.emplace(name, tag);
    return tag;
}

// The name belongs to the timer's closure, which can go with the blocker, so it is not read after
// the hides.
void expire(const std::string& name) {
    auto found = waits().find(name);
    if (found == waits().end()) return;
    Wait& wait = found->second;
    const int shows = wait.shows;
    // With two shows up, expired grows by 2, and the next two finish calls return false.
    wait.expired += shows;
    wait.shows = 0;
    // Taken out first: the last hide destroys the blocker and this timer with it.
    std::function<void()> onExpired = std::move(wait.onExpired);
    wait.onExpired = nullptr;
    for (int i = 0; i < shows; ++i) GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    MessageBox::notice(MessageBox::kTitleNotice, BlockerTimeout::kMessage);
    if (onExpired) onExpired();
}

}  // namespace

void BlockerTimeout::start(const std::string& name, std::function<void()> onExpired,
                           float seconds) {
    LoadingLayer* blocker = blockerUp();
    if (!blocker) return;
    Wait& wait = waits()[name];
    // Counts from an earlier blocker mean nothing on a new one, so the whole entry starts afresh,
    // unanswered time-outs included.
    if (wait.blocker.get() != blocker) wait = Wait{blocker, tagFor(name), 0, 0, nullptr};
    ++wait.shows;
    wait.onExpired = std::move(onExpired);
    blocker->stopActionByTag(wait.tag);
    engine::Action* timer = engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([name] { expire(name); }), nullptr);
    timer->setTag(wait.tag);
    blocker->runAction(timer);
}

bool BlockerTimeout::finish(const std::string& name) {
    auto found = waits().find(name);
    if (found == waits().end()) return true;
    Wait& wait = found->second;
    // Late answers are settled before running shows: with expired 1 and shows 1, the first finish
    // returns false and the second true.
    if (wait.expired > 0) {
        --wait.expired;
        return false;
    }
    if (wait.shows > 0 && --wait.shows == 0) {
        if (LoadingLayer* blocker = wait.blocker.get()) blocker->stopActionByTag(wait.tag);
        wait.onExpired = nullptr;
    }
    return true;
}

bool BlockerTimeout::running(const std::string& name) {
    auto found = waits().find(name);
    // The last test rules out two null pointers comparing equal when the old blocker is gone and
    // none is up.
    return found != waits().end() && found->second.shows > 0 &&
           found->second.blocker.get() == blockerUp() && blockerUp();
}
