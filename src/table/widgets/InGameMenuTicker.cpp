// The menu bar's ticker: the service's running messages crossing the bar from right to left,
// one after the other, with a pause after each full pass.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "net/ServerModel.h"
#include "table/TableScene.h"
#include "table/widgets/InGameMenuLayer.h"

namespace {

// Shared by the crossing and the pause, so one stop by tag ends whichever is running and leaves
// the label's other actions alone.
constexpr int kTickerActionTag = 0x71c4;

// Order counts: the same ids in another order make a different list.
bool sameIds(const engine::RefVector<SlideTextData>& a, const engine::RefVector<SlideTextData>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.at(i)->id != b.at(i)->id) return false;
    }
    return true;
}

}  // namespace

void InGameMenuLayer::LoadListAnnounMess() {
    ServerModel::getInstance()->GetListAnnounMess(ServerModel::SlideTextListCallback(
        this, [this](const engine::RefVector<SlideTextData>& list) {
            if (getIsInit()) GetListAnnounMessCallBack(list);
        }));
}

void InGameMenuLayer::GetListAnnounMessCallBack(const engine::RefVector<SlideTextData>& list) {
    // An empty reply leaves the present ticker running.
    if (list.empty()) return;
    if (!tickerList.empty() && sameIds(tickerList, list)) {
        // The same messages: the running counts go on.
        if (announText) announText->stopActionByTag(kTickerActionTag);
        // The old list stays, since its messages hold the counts, and the current message starts
        // again from the right edge.
        RunSlideShow();
        return;
    }
    for (SlideTextData* fresh : list) {
        for (SlideTextData* old : tickerList) {
            // Messages are matched by text, not by id, and only repeat is carried over. If several
            // old ones share the text, the last one wins.
            if (old->msg == fresh->msg) fresh->repeat = old->repeat;
        }
    }
    tickerList = list;
    StartSlideShow();
}

void InGameMenuLayer::StartSlideShow() {
    tickerIndex = 0;
    // A new list replaces the crossing under way.
    if (announText) announText->stopActionByTag(kTickerActionTag);
    RunSlideShow();
    // Kept outside the layer, so the next menu bar of this mode can start from this list in init.
    TableScene::tickerTexts(mode()) = tickerList;
}

SlideTextData* InGameMenuLayer::GetCurrentSlide() {
    const int count = static_cast<int>(tickerList.size());
    if (count == 0) return nullptr;
    if (tickerIndex < 0 || tickerIndex >= count) tickerIndex = 0;
    // Looks at each message at most once, so it ends even when all are finished. With three
    // messages, index 2 and that one finished, the index wraps to 0.
    for (int looked = 0; looked < count; ++looked) {
        SlideTextData* message = tickerList.at(static_cast<std::size_t>(tickerIndex));
        if (!message->isFinish()) return message;
        tickerIndex = (tickerIndex + 1) % count;
    }
    return nullptr;
}

void InGameMenuLayer::RunSlideShow() {
    if (!announText || !announPanel) return;
    SlideTextData* message = GetCurrentSlide();
    // With nothing left to show no further action is queued, and the ticker rests until
    // RunSlideShow is called again.
    if (!message) return;
    announText->setString(message->msg);
    announText->setVisible(true);
    // The text starts just outside the right edge and ends fully past the left one. Dividing by
    // speed keeps the pace equal for all lengths: a panel of 600 and a text of 400 give 1000 / 100
    // = 10 s.
    const float startX = announPanel->getContentSize().width;
    announText->setPositionX(startX);
    const float endX = -announText->getContentSize().width;
    auto* cross = engine::Sequence::create(
        engine::MoveTo::create(std::fabs(endX - startX) / speed,
                               engine::Vec2(endX, announText->getPositionY())),
        engine::CallFunc::create(engine::whileAlive(this, [](InGameMenuLayer* menu) { menu->FinishCurrentSlide(); })),
        nullptr);
    cross->setTag(kTickerActionTag);
    announText->runAction(cross);
}

void InGameMenuLayer::FinishCurrentSlide() {
    const int count = static_cast<int>(tickerList.size());
    if (count == 0 || !announText) return;
    // Counted before the index moves on, so the showing goes to the message that has just crossed.
    if (tickerIndex >= 0 && tickerIndex < count) ++tickerList.at(static_cast<std::size_t>(tickerIndex))->showCount;
    tickerIndex = (tickerIndex + 1) % count;
    // Index 0 means the list has wrapped. Of three messages, the first two are followed at once by
    // the next, and the third by a 4 s pause; a single message pauses after each crossing.
    const float pause = tickerIndex == 0 ? passPause : messagePause;
    if (pause <= 0) {
        RunSlideShow();
        return;
    }
    auto* wait = engine::Sequence::create(
        engine::DelayTime::create(pause),
        engine::CallFunc::create(engine::whileAlive(this, [](InGameMenuLayer* menu) { menu->RunSlideShow(); })),
        nullptr);
    wait->setTag(kTickerActionTag);
    announText->runAction(wait);
}
