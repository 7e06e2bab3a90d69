// The reply dispatcher against a plain rapidjson parse of the same bytes, on a list reply of
// about 1 MB. The goal: dispatch at most 1.5 times the plain parse.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"

namespace {

enum class Shape {
    Compact,         // what the service sends
    ClosingNewline,  // ... followed by a line feed
    RawControls,     // every row's reason holds a raw tab and a raw line feed: the text is copied
};

// A successful login reply carrying a long list of rows, as list replies do.
std::string listReply(Shape shape) {
    const bool rawControls = shape == Shape::RawControls;
    std::string text =
        R"({"status":1,"sessiontoken":"3f9a7c","userinfo":{"userid":100001,)"
        R"("username":"nguoichoi01","displayname":"Người Chơi Một","changedisplayname":0,)"
        R"("coin":1500000,"level":5,"haspassword":true,"phonenumber":"0912345678",)"
        R"("vipid":1,"vipLevel":1,"vippoint":120},"leaderboard":[)";
    for (int row = 0; text.size() < (1u << 20); ++row) {
        if (row) text += ',';
        text += R"({"displayName":"Người chơi số )" + std::to_string(row) + R"(","value":)" +
                std::to_string(1000003LL * row % 987654321) + R"(,"reason":"Thắng cược)" +
                (rawControls ? "\tlớn\n" : " lớn") + R"(","datetime":"2024-03-)" +
                std::to_string(10 + row % 20) + R"( 10:15:00"})";
    }
    text += "]}";
    if (shape == Shape::ClosingNewline) text += "\n";
    return text;
}

// The baseline. (A text with raw controls inside its strings would stop a plain parse at the
// first one, so the baseline parses the compact text.)
void PlainParse(benchmark::State& state) {
    const std::string text = listReply(Shape::Compact);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void Dispatch(benchmark::State& state, Shape shape) {
    const std::string text = listReply(shape);
    ServerModel* server = ServerModel::getInstance();
    UserInfo* user = UserModel::Instance()->getUserInfo();
    // One request stands for every reply; each dispatch gives back the hold taken for it.
    CoreAPIRequest* request = CoreAPIRequest::create("1", "user/login", {});
    request->retain();
    engine::AutoreleasePool::getInstance()->drainAll();
    for (auto _ : state) {
        request->retain();
        server->onCoreAPIRequestStringCallback(request, text.c_str());
    }
    request->release();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    if (user->userName != "nguoichoi01") state.SkipWithError("the reply was not read");
    UserModel::Instance()->clear();
}

BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dispatch, compact, Shape::Compact)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dispatch, closing_newline, Shape::ClosingNewline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dispatch, raw_controls, Shape::RawControls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
