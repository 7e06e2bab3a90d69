// The reply dispatcher against a plain rapidjson parse of the same bytes, on a list reply of
// about 1 MB. The goal: dispatch at most 1.3 times the plain parse, in all three shapes. Each
// dispatch run also times the plain parse, interleaved with its own rounds on the thread's CPU
// clock, and prints both and their ratio (`floor_ms`, `dispatch_ms`, `ratio`): a loaded machine
// moves both alike.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <time.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"

namespace {

enum class Shape {
    Compact,         // what the service sends
    ClosingNewline,  // ... followed by a line feed
    RawControls,     // every row's reason holds a raw tab and a raw line feed: the text is copied
};

// A leaderboard reply: a long list of rows, each read into its own record.
std::string listReply(Shape shape) {
    const bool rawControls = shape == Shape::RawControls;
    std::string text = R"({"status":1,"leaderboard":[)";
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

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool plainParse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    return document.IsObject();
}

// The baseline. (A text with raw controls inside its strings would stop a plain parse at the
// first one, so the baseline parses the compact text.)
void PlainParse(benchmark::State& state) {
    const std::string text = listReply(Shape::Compact);
    for (auto _ : state) benchmark::DoNotOptimize(plainParse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void Dispatch(benchmark::State& state, Shape shape) {
    const std::string text = listReply(shape);
    ServerModel* server = ServerModel::getInstance();
    engine::AutoreleasePool* pool = engine::AutoreleasePool::getInstance();
    // One request stands for every reply; each dispatch gives back the hold taken for it.
    CoreAPIRequest* request = CoreAPIRequest::create("6", "leaderboard/week", {});
    request->retain();
    pool->drainAll();
    const std::string compact = listReply(Shape::Compact);
    size_t records = 0;
    double floorSeconds = 0;
    double dispatchSeconds = 0;
    std::string received;
    for (auto _ : state) {
        // The body as the HTTP client hands it over: its own copy, which the dispatch may write
        // over. Receiving it is the client's cost, not the dispatch's.
        received = text;
        const double start = threadSeconds();
        request->retain();
        server->onCoreAPIRequestWritableStringCallback(request, received.data());
        dispatchSeconds += threadSeconds() - start;
        // The rows' records end with the frame, as they would on the device; that release is
        // the frame's cost, not the dispatch's.
        state.PauseTiming();
        records = pool->size();
        pool->drainAll();
        const double floorStart = threadSeconds();
        benchmark::DoNotOptimize(plainParse(compact));
        floorSeconds += threadSeconds() - floorStart;
        state.ResumeTiming();
    }
    request->release();
    const double rounds = static_cast<double>(state.iterations());
    if (rounds > 0) {
        state.counters["floor_ms"] = floorSeconds / rounds * 1e3;
        state.counters["dispatch_ms"] = dispatchSeconds / rounds * 1e3;
        state.counters["ratio"] = floorSeconds > 0 ? dispatchSeconds / floorSeconds : 0;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["records"] = static_cast<double>(records);
    if (records == 0) state.SkipWithError("the reply was not read");
}

BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dispatch, compact, Shape::Compact)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dispatch, closing_newline, Shape::ClosingNewline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dispatch, raw_controls, Shape::RawControls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
