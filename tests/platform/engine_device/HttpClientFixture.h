#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DrainUntil.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/device/HttpClient.h"

// What one response callback saw.
struct Delivery {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
    bool insideDrain = false;
};

// Sends requests through the engine's client and records every callback, the
// engine log and whether each callback ran inside a drain of this thread.
class HttpClientFixture : public ::testing::Test {
protected:
    using Request = engine::network::HttpRequest;

    void SetUp() override {
        engine::MainThreadQueue::instance().clear();
        engine::Log::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
    }

    void TearDown() override {
        engine::network::HttpClient::getInstance()->shutdown();
        engine::network::HttpClient::getInstance()->setCaFile("");
        engine::MainThreadQueue::instance().clear();
        engine::Log::setSink(nullptr);
    }

    std::shared_ptr<Request> request(const std::string& url, const std::string& tag,
                                     double timeout = 0, Request::Type type = Request::Type::GET) {
        auto r = std::make_shared<Request>();
        r->setRequestType(type);
        r->setUrl(url);
        r->setTag(tag);
        r->setTimeout(timeout);
        r->setResponseCallback([this](engine::network::HttpClient*,
                                      engine::network::HttpResponse* response) {
            Delivery d;
            d.tag = response->getHttpRequest()->getTag();
            d.succeed = response->isSucceed();
            d.code = response->getResponseCode();
            d.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            d.error = response->getErrorBuffer();
            d.thread = std::this_thread::get_id();
            d.insideDrain = draining_;
            deliveries_.push_back(d);
        });
        return r;
    }

    void send(const std::string& url, const std::string& tag, double timeout = 0) {
        engine::network::HttpClient::getInstance()->send(request(url, tag, timeout));
    }

    void sendImmediate(const std::string& url, const std::string& tag, double timeout = 0) {
        engine::network::HttpClient::getInstance()->sendImmediate(request(url, tag, timeout));
    }

    // Runs the main-thread queue until `count` callbacks have run.
    bool deliveredCount(size_t count) {
        return waitUntil([&] {
            draining_ = true;
            engine::MainThreadQueue::instance().drain();
            draining_ = false;
            return deliveries_.size() >= count;
        });
    }

    const Delivery* find(const std::string& tag) const {
        for (const auto& d : deliveries_) {
            if (d.tag == tag) return &d;
        }
        return nullptr;
    }

    std::vector<std::string> log() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_;
    }

    std::vector<Delivery> deliveries_;
    bool draining_ = false;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};
