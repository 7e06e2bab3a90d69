#include "net/ServerModel.h"

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/CoreAPIRequest.h"
#include "net/ReplyText.h"
#include "net/ServiceAddress.h"
#include "net/ServiceUi.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"

namespace {

const char* const kNoConnection = "Không thể kết nối đến server";

// Takes the blocker down when the dispatch ends, whichever way it ends.
class BlockerRelease {
public:
    explicit BlockerRelease(bool owed) : owed_(owed) {}
    ~BlockerRelease() {
        if (owed_) ServiceUi::current().hideBlocker();
    }
    BlockerRelease(const BlockerRelease&) = delete;
    BlockerRelease& operator=(const BlockerRelease&) = delete;

private:
    bool owed_;
};

// Settles a request as unanswered when its completion ends, whichever way it ends; a request
// whose callback ran was settled then, and this does nothing.
struct SettleWhenDone {
    const RequestSettlement& settlement;
    ~SettleWhenDone() {
        try {
            settlement.settle(false);
        } catch (...) {
            engine::Log::once("service-settle",
                              "a screen's follow-up of an unanswered request failed");
        }
    }
};

}  // namespace

ServerModel* ServerModel::getInstance() {
    static ServerModel* model = new ServerModel();  // kept for the whole run
    return model;
}

ServerModel::ServerModel() : baseUrl_(kDefaultBaseUrl) {}

bool ServerModel::setBaseUrl(const std::string& url) {
    if (!ServiceAddress::isTrusted(url)) return false;
    baseUrl_ = url;
    return true;
}

const ServerModel::CallRow* ServerModel::rowForTag(const char* tag) {
    if (!tag) return nullptr;
    for (const CallRow& row : callTable()) {
        if (std::strcmp(row.tag, tag) == 0) return &row;
    }
    return nullptr;
}

const ServerModel::CallRow& ServerModel::rowFor(Call call) {
    for (const CallRow& row : callTable()) {
        if (row.call == call) return row;
    }
    // Every Call has its row; the table and the enum are kept together.
    std::terminate();
}

ServerModel::Params ServerModel::buildParams(const CallRow& row,
                                             const std::vector<std::string>& arguments) {
    UserModel* users = UserModel::Instance();
    const UserInfo* user = users->getUserInfo();
    const PlatformSysInfo* device = users->getPlatformSysInfo();
    Params params;
    for (const QueryField& field : row.fields) {
        switch (field.source) {
            case QueryField::Source::Argument:
                params[field.name] = static_cast<size_t>(field.argument) < arguments.size()
                                         ? arguments[static_cast<size_t>(field.argument)]
                                         : std::string();
                break;
            case QueryField::Source::Fixed:
                params[field.name] = field.fixed;
                break;
            case QueryField::Source::UserName:
                params[field.name] = user->userName;
                break;
            case QueryField::Source::SessionToken:
                params[field.name] = user->sessionToken;
                break;
            case QueryField::Source::AppVersion:
                params[field.name] = device->appVersion;
                break;
            case QueryField::Source::Device:
                params["deviceid"] = device->deviceId;
                params["devicemodel"] = device->deviceModel;
                params["osversion"] = device->osDescription;
                params["os"] = device->osName;
                params["wifi"] = device->ssid;
                params["hardwareserial"] = device->serialNumber;
                params["regid"] = device->deviceId;
                break;
        }
    }
    return params;
}

void ServerModel::send(Call call, const std::vector<std::string>& arguments,
                       const RequestSettlement& settlement) {
    const CallRow& row = rowFor(call);
    sendRow(row, row.path, arguments, settlement);
}

void ServerModel::sendRow(const CallRow& row, const std::string& path,
                          const std::vector<std::string>& arguments,
                          const RequestSettlement& settlement) {
    CoreAPIRequest* request = CoreAPIRequest::create(row.tag, path, buildParams(row, arguments));
    if (!request) {
        settlement.settle(false);
        return;
    }
    // Whatever the completion does (a callback, nothing, a throw), the request is settled once
    // it is over; an answered one was settled as its callback ran.
    request->setCallback(
        [this, settlement](CoreAPIRequest* r, char* text) {
            SettleWhenDone done{settlement};
            onCoreAPIRequestWritableStringCallback(r, text);
        },
        [this, settlement](CoreAPIRequest* r) {
            SettleWhenDone done{settlement};
            onCoreAPIRequestErrorCallback(r);
        });
    request->doRightNow(row.showsLoading);
}

void ServerModel::onCoreAPIRequestErrorCallback(CoreAPIRequest* request) {
    if (request) noAnswer(request->getTag());
}

void ServerModel::noAnswer(const char* tag) {
    if (tag && std::strcmp(tag, rowFor(Call::VerifyReceipt).tag) == 0) verifyReceiptNoAnswer_();
}

void ServerModel::showConnectionError() {
    ServiceUi::current().showNotice(kNoConnection);
}

void ServerModel::onCoreAPIRequestStringCallback(CoreAPIRequest* request, const char* text) {
    if (!text) {
        onCoreAPIRequestWritableStringCallback(request, nullptr);
        return;
    }
    std::string copy(text);
    onCoreAPIRequestWritableStringCallback(request, copy.data());
}

void ServerModel::onCoreAPIRequestWritableStringCallback(CoreAPIRequest* request, char* text) {
    if (!request) {
        BlockerRelease release(true);
        showConnectionError();
        return;
    }
    const char* tag = request->getTag();  // a constant text of the call table
    BlockerRelease release(request->showedLoading());
    if (!text) {
        showConnectionError();
        noAnswer(tag);
        return;
    }
    const CallRow* row = rowForTag(tag);
    if (!row || !row->branch) return;
    try {
        if (!runBranch(*row, text)) noAnswer(tag);
    } catch (...) {
        noAnswer(tag);
        // A failing branch or callback ends this reply only; the frame goes on.
        engine::Log::once(std::string("service-reply-") + tag,
                          std::string("service reply ") + tag + " could not be handled");
    }
}

bool ServerModel::runBranch(const CallRow& row, char* text) {
    const std::string_view reply(text, std::strlen(text));
    ReplyText::Scratch scratch;
    const std::string_view escaped = ReplyText::escapeControlCharacters(reply, scratch);
    // The escaped copy when something was replaced, else the reply itself.
    char* const ready = escaped.data() == text ? text : scratch.data();
    if (row.envelope == Envelope::Raw) {
        // The raw branches take the text on as a zero-terminated string.
        (this->*row.branch)(Reply{ready, nullptr, 0});
        return true;
    }
    // Parsed in place: the document's strings stay in the text instead of each being copied
    // out, which about halves the parse of a long list. The text outlives the document.
    rapidjson::Document document;
    if (!JsonReader::parseInsitu(document, ready, escaped.size()) || !document.IsObject()) {
        return false;
    }
    const rapidjson::Value& status = RapidUtils::getMember(document, "status");
    if (row.envelope == Envelope::StatusPresent && !document.HasMember("status")) return false;
    if (row.envelope == Envelope::IntegerStatus && !status.IsInt()) return false;
    (this->*row.branch)(Reply{nullptr, &document, status.IsInt() ? status.GetInt() : 0});
    return true;
}
