#pragma once

#include <rapidjson/document.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "service/ServiceSimulator.h"
#include "support/ScratchFolder.h"

// A started simulator on a virtual clock, and a client that sends calls the
// way the system does: GET, parameters in name order, values percent-encoded,
// each pair followed by "&".
class TestService {
public:
    struct Reply {
        int httpStatus = 0;  // 0: no answer
        std::string body;
        rapidjson::Document json;  // parsed body; not an object when it does not parse
    };
    using Params = std::map<std::string, std::string>;

    // Starts with the project's seed, or with `seedText` written to a file.
    explicit TestService(const std::string& seedText = "");
    explicit TestService(sim::ServiceSimulator::Options options);
    ~TestService();

    sim::ServiceSimulator& sim() { return *sim_; }
    const sim::ServiceSimulator::StartResult& started() const { return started_; }
    // Stops and starts again, from the seed.
    bool restart() {
        sim_->stop();
        started_ = sim_->start();
        return started_.ok;
    }
    void advanceClock(std::chrono::seconds by) { *now_ += by.count(); }

    // `path` below the base address ("user/login"), or from the root when it
    // starts with "/".
    Reply get(const std::string& path, const Params& params = {}) const;

    // Logs a seeded or registered account in; empty when refused.
    std::string login(const std::string& user, const std::string& password) const;
    // Registers and activates an account through captcha, sign-up and phone
    // activation; gives its session token.
    std::string createAccount(const std::string& user, const std::string& password,
                              const std::string& phone = "0911222333") const;

    // What the device's Android side hands out, signed with its key, which the
    // simulator was given.
    static std::string facebookToken(const std::string& facebookUserId);
    // A store receipt text for one purchase, and its signature.
    static std::string receipt(const std::string& productId, const std::string& purchaseToken);
    static std::string signature(const std::string& text);

    static std::string encode(const std::string& value);

private:
    void startSimulator(sim::ServiceSimulator::Options options);

    // Holds the seed, which a restart reads again.
    test_support::ScratchFolder seedFolder_;
    std::shared_ptr<std::atomic<int64_t>> now_ = std::make_shared<std::atomic<int64_t>>(0);
    std::unique_ptr<sim::ServiceSimulator> sim_;
    sim::ServiceSimulator::StartResult started_;
};

// Reads a member as the client would; absent members give these values.
int64_t intOf(const rapidjson::Value& v, const char* key, int64_t absent = -999);
std::string textOf(const rapidjson::Value& v, const char* key);
