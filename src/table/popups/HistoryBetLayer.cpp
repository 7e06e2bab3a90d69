/*
 * Asks the game server for the user's play history soon after the popup opens and lists the
 * records from the reply. init schedules the request and a timeout as actions on the screen.
 * Replies count only while isReciveData is true, which ends with the timeout or with closing.
 * blockerShown_ pairs this screen's show of the loading layer with one hide, whether a reply, the
 * timeout or the exit comes first.
 */
#include "table/popups/HistoryBetLayer.h"

#include <boost/make_shared.hpp>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "model/SmartFoxConnection.h"
#include "sfs/BaseEvent.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "table/TableProtocol.h"
#include "table/popups/HistoryBetRecord.h"
#include "table/popups/HistoryBetRow.h"
#include "table/popups/PlayHistoryProtocol.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

namespace P = TableProtocol;
constexpr std::uint8_t kDimOpacity = 100;

}  // namespace

// Entry 0 is the first door here, so the index is the door number less one: door 4, XiNgau_6S_Tom,
// is entry 3. The doorPictures of IngameCanTien_Layer begin with an empty entry instead.
const char* const HistoryBetLayer::_nameSpriteDice[8] = {
    "res/Global/XiNgau_1S_Nai.png", "res/Global/XiNgau_2S_Bau.png", "res/Global/XiNgau_3S_Ga.png",
    "res/Global/XiNgau_6S_Tom.png", "res/Global/XiNgau_5S_Cua.png", "res/Global/XiNgau_4S_Ca.png",
    "res/Global/1S_Tren.png",       "res/Global/1S_Duoi.png"};

bool HistoryBetLayer::init(GModuleID* id) {
    if (!TablePopup::init(id)) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kDoorSheet);
    dim(kDimOpacity);
    open(Show::POPUP);
    Tap::onTap(childAs<engine::ui::Widget>(root, "TitleBorder/ButtonClose"), this,
               &HistoryBetLayer::ButtonCloseHandle);
    mItemBorder = takeRowTemplate(childAs<engine::ui::ListView>(root, "ListView"), "Item");
    // Must be true before the delayed request fires, since sendRequest and OnExtensionResponse
    // both return while it is false.
    isReciveData = true;
    blockerShown_ = false;
    // On the screen itself: a screen gone before its time neither asks nor times out.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRequestDelay),
                                       engine::CallFunc::create([this] { sendRequest(); }),
                                       nullptr));
    // Both delays start now, so the time left for an answer is kWaitSeconds less kRequestDelay.
    runAction(engine::Sequence::create(engine::DelayTime::create(kWaitSeconds),
                                       engine::CallFunc::create([this] { timeOut(); }), nullptr));
    return true;
}

void HistoryBetLayer::sendRequest() {
    if (!isReciveData || isClosing()) return;
    auto connection = SmartFoxConnection::IsInitialized() ? SmartFoxConnection::Instance() : nullptr;
    auto client = connection ? connection->client : nullptr;
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::LOADING_LAYER, false);
    // Set even when there is no client to send with; the loading layer then stays until the
    // timeout or the exit takes it down.
    blockerShown_ = true;
    if (client) {
        client->Send(boost::make_shared<sfs::ExtensionRequest>(P::GET_USER_PLAY_HISTORY,
                                                               sfs::SFSObject::NewInstance()));
    }
}

void HistoryBetLayer::timeOut() {
    // From here on a late reply is dropped, so it cannot fill the list after the wait has ended.
    isReciveData = false;
    takeDownBlocker();
}

void HistoryBetLayer::takeDownBlocker() {
    // Hides the loading layer only if this screen showed it, so a show that belongs to other code
    // is left alone. Further calls do nothing.
    if (!blockerShown_) return;
    blockerShown_ = false;
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
}

void HistoryBetLayer::OnExtensionResponse(const sfs::BaseEvent& event) {
    HistoryBetLayer* layer = existingInstance();
    if (!layer || !layer->acceptsReplies() || !layer->isReciveData) return;
    auto params = event.Params();
    auto command = params ? params->Get<std::string>(P::EVENT_CMD) : nullptr;
    auto reply = params ? params->Get<sfs::SFSObject>(P::EVENT_PARAMS) : nullptr;
    // The command is checked before the blocker comes down, so replies to other requests do not
    // end the wait. A matching reply lifts it even when it carries an error or no parameters; in
    // those cases the list keeps its content.
    if (!command || *command != P::GET_USER_PLAY_HISTORY_RESPONSE) return;
    layer->takeDownBlocker();
    if (!reply) return;
    auto error = reply->GetInt(P::KEY_ERROR);
    if (!error || *error != P::ERROR_NONE) return;
    auto data = reply->GetSFSObject(P::KEY_DATA);
    // A reply without data passes null on, and fill then leaves an empty list.
    SetListOfUserPlayHistory(data ? data->GetSFSArray(PlayHistoryProtocol::KEY_HISTORIES) : nullptr);
}

void HistoryBetLayer::SetListOfUserPlayHistory(const boost::shared_ptr<sfs::SFSArray>& histories) {
    if (HistoryBetLayer* layer = existingInstance()) layer->fill(histories);
}

void HistoryBetLayer::fill(const boost::shared_ptr<sfs::SFSArray>& histories) {
    auto* list = childAs<engine::ui::ListView>(root, "ListView");
    if (!list) return;
    list->removeAllItems();
    if (!mItemBorder || !histories) return;
    for (std::size_t i = 0; i < histories->Size(); ++i) {
        auto object = histories->GetSFSObject(i);
        if (!object) continue;
        auto* row = mItemBorder->clone();
        // Tag and alternation follow the position in the reply, not the count of rows. If entry 1
        // holds no object, the rows carry tags 0 and 2 and both pass false as the last argument.
        row->setTag(static_cast<int>(i));
        list->pushBackCustomItem(row);
        HistoryBetRow::fill(row, HistoryBetRecord::read(*object), i % 2 == 1);
    }
    list->forceDoLayout();
}

void HistoryBetLayer::ButtonCloseHandle(engine::Ref*) { onHide(); }

void HistoryBetLayer::onHide() {
    if (isClosing()) return;
    if (auto* list = childAs(root, "ListView")) list->setVisible(false);
    // Stops a request that is still waiting for its delay as well as any reply that arrives during
    // the closing motion.
    isReciveData = false;
    // A follow-up of the opener runs once the screen has gone from the scene.
    std::function<void()> onClosed = std::move(onClosed_);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly and
    // the callback cannot run a second time.
    onClosed_ = nullptr;
    if (onClosed) onClosed();
    popOut();
}

void HistoryBetLayer::onExit() {
    // However the screen goes (its close, the destroy list, its scene), its show of the
    // blocker goes with it.
    takeDownBlocker();
    TablePopup::onExit();
}
