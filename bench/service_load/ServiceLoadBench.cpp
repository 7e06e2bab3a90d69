// The service simulator under load, over real HTTP on 127.0.0.1 with kept connections as the
// client side uses them: a read call at 1, 50 and 200 concurrent clients with its calls per
// second and its latency percentiles (p50, p99, p99.9 in microseconds; at 50 and 200 clients
// also p99.9 as a multiple of one client's, measured in the same run), and logins per second
// at 1 client and at as many clients as cores. Goal: p99.9 at 200 clients within 10 times one
// client's.
//
// A client is a connection with one call at a time on it. The clients are driven by a few
// threads of the benchmark's own minimal HTTP/1.1 client (LoadDriver), as a load generator
// drives many connections, so that the load's own work takes as little as it can of the cores
// the server needs; the single client is driven by the same code. Every client opens its
// connection with one untimed call before the clock starts, as the single client's connection
// is warm for all but the first of its calls; that first call is reported on its own. Every
// loop is bounded in count and in time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoadDriver.h"
#include "service/ServiceSimulator.h"

namespace {

using Clock = bench::LoadDriver::Clock;

// Per concurrency level, spread over clients: p99.9 is then the twentieth worst call.
constexpr int kReadSamples = 20000;
constexpr auto kTimeBound = std::chrono::seconds(30);  // per level
// Threads driving the clients of one level, at most. The load and the server share one
// machine: a call costs the benchmark's client about a sixth of what it costs the server, so
// a few threads carry the load and the server's I/O threads get the other cores.
constexpr int kDriverThreads = 4;

struct Service {
    Service() {
        sim::ServiceSimulator::Options options;
        options.attemptLimits.loginsPerMinute = 0;  // the login runs are the load itself
        // The cores the driver threads leave: more I/O threads than that take turns with the
        // load's own threads, and a thread put aside for a time slice holds its connections'
        // replies for milliseconds, which is then the 200 clients' tail.
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        options.limits.ioThreads = static_cast<unsigned>(std::max(4, cores - kDriverThreads));
        simulator = std::make_unique<sim::ServiceSimulator>(options);
        started = simulator->start();
    }
    std::unique_ptr<sim::ServiceSimulator> simulator;
    sim::ServiceSimulator::StartResult started;
};

Service& service() {
    static Service s;
    return s;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(p * sorted.size()));
    return sorted[at];
}

// One concurrency level's calls.
struct LoadRun {
    std::vector<double> latencies;  // every timed call's, in microseconds, sorted
    std::vector<double> firstCalls;  // each client's untimed first call (with its connection)
    double seconds = 0;              // from the release to the last call's end
    int failures = 0;                // of the timed calls
};

// `clients` clients spread over a few driver threads, each opening its connection with one
// untimed call to `first`, then, once every client is ready, released together to make up
// to `perClient` timed calls to `call`.
LoadRun underLoad(int clients, int perClient, const bench::CallTarget& first,
                  const bench::CallTarget& call) {
    const int drivers = std::min(clients, kDriverThreads);
    std::vector<std::unique_ptr<bench::LoadDriver>> driven;
    for (int d = 0; d < drivers; ++d) {
        // The clients dealt out as evenly as they go.
        const int mine = clients / drivers + (d < clients % drivers ? 1 : 0);
        driven.push_back(std::make_unique<bench::LoadDriver>(mine, perClient));
    }
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    bool go = false;
    Clock::time_point deadline;
    std::vector<std::thread> threads;
    for (auto& driver : driven) {
        threads.emplace_back([&, d = driver.get()] {
            d->open(first, Clock::now() + kTimeBound);
            std::unique_lock<std::mutex> lock(mutex);
            ++ready;
            changed.notify_all();
            changed.wait(lock, [&] { return go; });
            lock.unlock();
            d->run(call, deadline);
        });
    }
    Clock::time_point released;
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return ready == drivers; });
        released = Clock::now();
        deadline = released + kTimeBound;
        go = true;
    }
    changed.notify_all();
    for (auto& t : threads) t.join();
    LoadRun run;
    run.seconds = std::chrono::duration<double>(Clock::now() - released).count();
    for (const auto& d : driven) {
        run.latencies.insert(run.latencies.end(), d->latencies().begin(), d->latencies().end());
        run.firstCalls.insert(run.firstCalls.end(), d->firstCalls().begin(),
                              d->firstCalls().end());
        run.failures += d->failures();
    }
    std::sort(run.latencies.begin(), run.latencies.end());
    std::sort(run.firstCalls.begin(), run.firstCalls.end());
    return run;
}

// The one-client p99.9 of every run so far: with repetitions each loaded level is set against
// their median, not against whichever run came last.
std::vector<double> singleClientP999s;

double singleClientP999() {
    if (singleClientP999s.empty()) return 0;
    std::vector<double> sorted = singleClientP999s;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

void BM_ReadCall(benchmark::State& state) {
    Service& s = service();
    if (!s.started.ok) {
        state.SkipWithError(s.started.error.c_str());
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    std::string error;
    const auto call = bench::CallTarget::of(s.started.baseAddress + "user/online", error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const LoadRun run = underLoad(clients, kReadSamples / clients, call, call);
        const std::vector<double>& latencies = run.latencies;
        const double p999 = percentile(latencies, 0.999);
        if (clients == 1) singleClientP999s.push_back(p999);
        state.counters["calls"] = static_cast<double>(latencies.size());
        state.counters["calls_per_s"] = static_cast<double>(latencies.size()) / run.seconds;
        state.counters["failures"] = run.failures;
        state.counters["p50_us"] = percentile(latencies, 0.50);
        state.counters["p99_us"] = percentile(latencies, 0.99);
        state.counters["p99.9_us"] = p999;
        if (clients > 1 && singleClientP999() > 0) {
            state.counters["p99.9_vs_1"] = p999 / singleClientP999();
        }
        // Each client's connection set-up with its first call, outside the figures above.
        state.counters["first_call_p50_us"] = percentile(run.firstCalls, 0.50);
        state.counters["first_call_max_us"] = percentile(run.firstCalls, 1.0);
    }
}
BENCHMARK(BM_ReadCall)
    ->Arg(1)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_Logins(benchmark::State& state) {
    Service& s = service();
    if (!s.started.ok) {
        state.SkipWithError(s.started.error.c_str());
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    std::string error;
    const auto login = bench::CallTarget::of(
        s.started.baseAddress + "user/login?username=nguoichoi01&password=matkhau0001", error);
    // The connection is opened with a read call: a login's hash is the load being measured.
    const auto open = bench::CallTarget::of(s.started.baseAddress + "user/online", error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const LoadRun run = underLoad(clients, clients == 1 ? 40 : 20, open, login);
        state.counters["logins"] = static_cast<double>(run.latencies.size());
        state.counters["failures"] = run.failures;
        state.counters["logins_per_s"] = static_cast<double>(run.latencies.size()) / run.seconds;
    }
}
BENCHMARK(BM_Logins)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    service().simulator->stop();
    return 0;
}
