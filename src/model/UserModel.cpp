/*
 * Holds the user and device records for the whole run and fills the user record from two kinds of
 * JSON reply. A login reply goes through deserializeUserInfo, which checks that the required
 * members are there before it writes. A refresh runs from UpdateBaseUserInfo through the built
 * request to onUpdateBaseUserInfoCompleted, which writes up to three fields one by one. The user
 * record is reset in place and never replaced, because figures_ refers to it.
 */
#include "model/UserModel.h"

#include <string>
#include <vector>

#include "engine/device/HttpClient.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "net/ServerModel.h"
#include "net/ServiceUi.h"
#include "util/GUtils.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"

namespace {

// Only presence is checked, so a null member passes. Names match by case: "vipLevel" here is not
// the refresh reply's "viplevel".
const char* const kRequiredUserKeys[] = {
    "userid",   "changedisplayname", "coin",  "displayname", "haspassword", "level",
    "username", "phonenumber",       "vipid", "vipLevel",    "vippoint",
};

// The low 32 bits, as the record's fields are 32 bits wide.
int32_t low32(int64_t value) {
    // The step through uint32_t drops the upper half: 4294967301 becomes 5 and 4294967295 becomes
    // -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

bool readInt32(const rapidjson::Value& object, const char* name, int32_t& out) {
    const rapidjson::Value& value = RapidUtils::getMember(object, name);
    // Numbers such as 12.0 or 3000000000 fail here, as does the text "12", and leave out
    // unchanged.
    if (!value.IsInt()) return false;
    out = value.GetInt();
    return true;
}

}  // namespace

UserModel* UserModel::Instance() {
    static UserModel* model = new UserModel();  // kept for the whole run
    return model;
}

// figures_ binds to the record created here. Members are initialised in declaration order, so
// userInfo_ must stay declared ahead of figures_.
UserModel::UserModel()
    : userInfo_(UserInfo::create()),
      platformSysInfo_(PlatformSysInfo::create()),
      figures_(*userInfo_) {
    engine::safeRetain(userInfo_);
    engine::safeRetain(platformSysInfo_);
}

UserModel::~UserModel() {
    engine::safeRelease(userInfo_);
    engine::safeRelease(platformSysInfo_);
}

void UserModel::clear() {
    if (userInfo_) userInfo_->ResetUserInfo();
    figures_.clearCounters();
}

void UserModel::loadLoginScreenAndClearLoginInfo() {
    // Runs first, so the login screen does not come up over the previous user's record.
    clear();
    ServiceUi::current().showLoginScreen();
}

bool UserModel::deserializeUserInfo(const rapidjson::Value& value) {
    if (!value.IsObject() || !userInfo_) return false;
    for (const char* key : kRequiredUserKeys) {
        if (!value.HasMember(key)) return false;
    }
    UserInfo& user = *userInfo_;
    auto member = [&value](const char* name) -> const rapidjson::Value& {
        return RapidUtils::getMember(value, name);
    };
    user.userId = low32(RapidUtils::valueToInt64(member("userid")));
    // The member is inverted: 0 means the name can be changed, any other number that it cannot.
    user.canChangeDisplayName = RapidUtils::valueToInt(member("changedisplayname")) == 0;
    user.coin = low32(RapidUtils::valueToInt64(member("coin")));
    user.displayName = RapidUtils::valueToString(member("displayname"));
    user.hasPassword = RapidUtils::valueToBool(member("haspassword"));
    user.level = RapidUtils::valueToInt(member("level"));
    user.userName = RapidUtils::valueToString(member("username"));
    user.phoneNumber = RapidUtils::valueToString(member("phonenumber"));
    user.vipId = low32(RapidUtils::valueToInt64(member("vipid")));
    user.vipLevel = RapidUtils::valueToInt(member("vipLevel"));
    user.vipPoint = RapidUtils::valueToInt(member("vippoint"));
    // When this or the email is absent, the record keeps the value it had.
    if (value.HasMember("avatarurl"))
        user.avatarUrl = RapidUtils::valueToString(member("avatarurl"));
    if (value.HasMember("email")) user.email = RapidUtils::valueToString(member("email"));
    return true;
}

std::shared_ptr<engine::network::HttpRequest> UserModel::buildBaseUserInfoRequest() {
    using engine::network::HttpRequest;
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(HttpRequest::Type::GET);
    // Both values are encoded so that an & or = inside them cannot split the query.
    request->setUrl(ServerModel::getInstance()->getBaseUrl() + "/user/getbaseinfo" +
                    "?username=" + GUtils::urlEncode(userInfo_->userName) +
                    "&sessiontoken=" + GUtils::urlEncode(userInfo_->sessionToken));
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setTag("1");
    // This request's own limit: the queued service calls keep theirs.
    request->setConnectTimeout(kRefreshConnectTimeoutSeconds);
    // A reply longer than anything the reader reads is a failed request, cut off as it comes.
    request->setMaxResponseBytes(JsonReader::kMaxBytes);
    // A reply that comes back after a log-out or another login belongs to a session that is
    // gone and must not write its balance into the new one.
    request->setResponseCallback(
        [this, token = userInfo_->sessionToken](engine::network::HttpClient* client,
                                                engine::network::HttpResponse* response) {
            // Compares the token at completion with the copy taken when the request was built.
            if (userInfo_ && userInfo_->sessionToken == token) {
                onUpdateBaseUserInfoCompleted(client, response);
            }
        });
    return request;
}

void UserModel::UpdateBaseUserInfo() {
    if (!userInfo_) return;
    engine::network::HttpClient::getInstance()->sendImmediate(buildBaseUserInfoRequest());
}

void UserModel::onUpdateBaseUserInfoCompleted(engine::network::HttpClient*,
                                              engine::network::HttpResponse* response) {
    if (!response || !response->isSucceed() || !userInfo_) return;
    const std::vector<char>& body = *response->getResponseData();
    rapidjson::Document document;
    // The length is passed along, so parsing does not depend on a closing zero in the body.
    if (!JsonReader::parse(document, std::string_view(body.data(), body.size())) ||
        !document.IsObject()) {
        return;
    }
    const rapidjson::Value& status = RapidUtils::getMember(document, "status");
    if (!status.IsInt() || status.GetInt() != 1) return;
    // In this order, stopping at the first member that is missing or not a 32-bit integer.
    if (!readInt32(document, "coin", userInfo_->coin)) return;
    // The coins are already written here: a reply with coin 500 and no level leaves 500 beside the
    // old level and VIP level.
    if (!readInt32(document, "level", userInfo_->level)) return;
    // The result is ignored because nothing follows; a failure keeps the old VIP level.
    readInt32(document, "viplevel", userInfo_->vipLevel);
}
