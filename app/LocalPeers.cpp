/*
 * Runs the two simulators in this process, or points at a service already running elsewhere, and
 * registers and checks accounts with that service over HTTP. start or attach has to come first,
 * because either one sets the base address that the account calls prepend to their paths. The
 * account calls go through one request helper, which turns an HTTP answer into a small struct.
 * Coin queries and, unless attached, captcha answers skip HTTP and ask the simulator objects
 * directly.
 */
#include "LocalPeers.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <regex>

#include "android/SigningKey.h"
#include "engine/device/HttpClient.h"
#include "gameserver/GameServerSimulator.h"
#include "service/ServiceSimulator.h"
#include "sfs/TransportChoice.h"
#include "util/GUtils.h"

namespace {

// When answered is false, message holds text made here about the transport or the parsing; when it
// is true, message holds the service's own words, if it sent any.
struct Reply {
    bool answered = false;  // a JSON object came back
    bool ok = false;        // an answer with "status" 1
    std::string message;
    std::string key;
    std::string ticket;  // "activationticket"
};

// One service call, read as the device reads it: a JSON object whose integer "status" is 1 on
// success, with its "message" otherwise.
Reply call(const std::string& base, const std::string& path,
           const std::map<std::string, std::string>& params) {
    using engine::network::HttpRequest;
    std::string url = base + path + "?";
    // Only the values are escaped, so parameter names must already be safe in a URL. Each pair
    // ends in "&", which leaves a trailing one, and a call without parameters ends in "?".
    for (const auto& [name, value] : params) url += name + "=" + GUtils::urlEncode(value) + "&";
    auto request = std::make_shared<HttpRequest>();
    request->setUrl(url);
    request->setConnectTimeout(5);
    request->setTimeout(10);
    const auto result = engine::network::HttpClient::getInstance()->performBlocking(request);
    Reply reply;
    // Code 0 is taken as no HTTP response at all. Any other code, an error status included, goes
    // on to the body, so a refusal sent as JSON still counts as an answer.
    if (result->getResponseCode() == 0) {
        reply.message = "no answer from the service (" + result->getErrorBuffer() + ")";
        return reply;
    }
    const std::vector<char>& body = *result->getResponseData();
    rapidjson::Document json;
    // The length is passed because the vector of bytes has no terminating zero.
    json.Parse(body.data(), body.size());
    if (json.HasParseError() || !json.IsObject()) {
        reply.message = "the service's answer is not JSON (HTTP " +
                        std::to_string(result->getResponseCode()) + ")";
        return reply;
    }
    reply.answered = true;
    // HasMember comes first because rapidjson's operator[] asserts on a missing member. A status
    // sent as the string "1" does not count as success.
    reply.ok = json.HasMember("status") && json["status"].IsInt() && json["status"].GetInt() == 1;
    if (json.HasMember("message") && json["message"].IsString()) {
        reply.message = json["message"].GetString();
    }
    if (json.HasMember("key") && json["key"].IsString()) reply.key = json["key"].GetString();
    if (json.HasMember("activationticket") && json["activationticket"].IsString()) {
        reply.ticket = json["activationticket"].GetString();
    }
    return reply;
}

}  // namespace

// Defined here and not in the header, where the simulators are only forward-declared: the
// unique_ptr members need the complete types to destroy them.
LocalPeers::LocalPeers() = default;

LocalPeers::~LocalPeers() {
    stop();
}

// The service comes first because the game server is constructed on it. If the game server fails,
// the service is left running until stop or the destructor.
bool LocalPeers::start(std::string& error) {
    // The device's Android side signs its receipts and Facebook tokens; the service checks them.
    sim::ServiceSimulator::Options serviceOptions;
    serviceOptions.devicePublicKey = android::SigningKey::instance().publicKey();
    service_ = std::make_unique<sim::ServiceSimulator>(serviceOptions);
    const sim::ServiceSimulator::StartResult service = service_->start();
    if (!service.ok) {
        error = "the service simulator did not start: " + service.error;
        return false;
    }
    serviceAddress_ = service.baseAddress;

    sim::GameServerSimulator::Options gameOptions;
    gameOptions.clock = gameServerClock_;
    // The first entry of each list is taken as its cheapest table; an empty list is skipped, since
    // front() on it would be undefined.
    for (auto* types : {&gameOptions.settings.threeDice, &gameOptions.settings.oneDie}) {
        if (!types->empty()) types->front().limits.maxBet = kCheapestTableMaxBet;
    }
    gameServer_ = std::make_unique<sim::GameServerSimulator>(*service_, gameOptions);
    const sim::GameServerSimulator::StartResult game = gameServer_->start();
    if (!game.ok) {
        error = "the game-server simulator did not start: " + game.error;
        return false;
    }
    return true;
}

bool LocalPeers::attach(const std::string& serviceAddress, const std::string& captchaAnswer,
                        std::string& error) {
    static const std::regex kAddress(R"(http://([A-Za-z0-9.\-]+):([0-9]{1,5})(/.*/))");
    std::smatch parts;
    // The pattern lets through five digits, up to 99999, so the range is checked here; port 0 is
    // refused as well. No member has changed yet when this fails.
    if (!std::regex_match(serviceAddress, parts, kAddress) || std::atoi(parts[2].str().c_str()) == 0 ||
        std::atoi(parts[2].str().c_str()) > 65535) {
        error = "the service address must look like http://127.0.0.1:PORT/service/";
        return false;
    }
    // Nothing is sent to the service here, so an address where nobody listens shows up only at the
    // first account call.
    serviceAddress_ = serviceAddress;
    fixedCaptcha_ = captchaAnswer;
    attached_ = true;
    // The game server the service names runs in another process.
    sfs::TransportChoice::SetTcpEnabled(true);
    return true;
}

void LocalPeers::stop() {
    // Undoes the switch made by attach; peers started in this process never turned TCP on here.
    if (attached_) sfs::TransportChoice::SetTcpEnabled(false);
    // The game server first: it asks the service about sessions.
    if (gameServer_) gameServer_->stop();
    if (service_) service_->stop();
}

std::optional<std::int64_t> LocalPeers::coinsOf(std::int32_t userId) const {
    if (!gameServer_) return std::nullopt;
    return gameServer_->coinsOf(userId);
}

std::optional<std::int64_t> LocalPeers::stakedOf(std::int32_t userId) const {
    if (!gameServer_) return std::nullopt;
    return gameServer_->stakedOf(userId);
}

std::string LocalPeers::gameServerAddress() const {
    // Text to show, not an address to connect to: after attach the game server's host and port are
    // not known in this class.
    if (attached_) return "named by the service";
    if (!gameServer_) return "";
    return gameServer_->host() + ":" + std::to_string(gameServer_->port());
}

std::optional<std::string> LocalPeers::captchaAnswer(const std::string& key) const {
    // An attached service has one answer for all its captchas, so the key is ignored; in this
    // process the simulator is asked for the answer to that key.
    if (attached_) return fixedCaptcha_.empty() ? std::nullopt : std::optional<std::string>(fixedCaptcha_);
    return service_ ? service_->captchaAnswer(key) : std::nullopt;
}

std::optional<bool> LocalPeers::knowsAccount(const std::string& userName, const std::string& password,
                                             std::string& why) {
    // Performs a real login request. The service's message is copied to why on success too, so the
    // return value decides, not whether why is empty.
    const Reply login = call(serviceAddress_, "user/login", {{"username", userName}, {"password", password}});
    why = login.message;
    if (!login.answered) return std::nullopt;
    return login.ok;
}

std::string LocalPeers::restoreAccount(const std::string& userName, const std::string& password,
                                       const std::string& phoneNumber) {
    // Only a service of this process can be checked beforehand; an attached one that is down is
    // reported by the captcha request below.
    if (!attached_ && (!service_ || !service_->running()))
        return "the service simulator is not running";

    const Reply captcha = call(serviceAddress_, "captcha/captcha", {});
    if (!captcha.ok || captcha.key.empty()) {
        return "no captcha: " + (captcha.message.empty() ? "no key" : captcha.message);
    }
    // An unknown answer is sent as an empty string, which leaves the refusal and its wording to
    // the service.
    const std::string answer = captchaAnswer(captcha.key).value_or("");
    const Reply signup = call(serviceAddress_, "user/signup",
                              {{"username", userName},
                               {"password", password},
                               {"key", captcha.key},
                               {"captcha", answer}});
    if (!signup.ok) return "the sign-up was refused: " + signup.message;
    // Uses the ticket from the sign-up reply, so it must follow it. The account is already signed
    // up by now, and a failure here does not undo that.
    const Reply phone = call(serviceAddress_, "user/phonenumber",
                             {{"username", userName},
                              {"phonenumber", phoneNumber},
                              {"activationticket", signup.ticket}});
    if (!phone.ok) return "the phone number was refused: " + phone.message;
    return "";
}
