// The service simulator under load, over real HTTP on 127.0.0.1 with libcurl as the client side
// uses it: a read call at 1, 50 and 200 concurrent clients with its calls per second and its
// latency percentiles (p50, p99, p99.9 in microseconds; at 50 and 200 clients also p99.9 as a
// multiple of one client's, measured in the same run), and logins per second at 1 client and
// at as many clients as cores. Goal: p99.9 at 200 clients within 10 times one client's. Every
// client opens its connection with one untimed call before the clock starts, as the single
// client's connection is warm for all but the first of its calls; that first call is reported
// on its own. Every loop is bounded in count and in time.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/ServiceSimulator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Per concurrency level, spread over clients: p99.9 is then the twentieth worst call.
constexpr int kReadSamples = 20000;
constexpr auto kTimeBound = std::chrono::seconds(30);  // per level

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// One client: a libcurl handle, which keeps its connection for the next request as the
// project's HTTP client does.
class Client {
public:
    Client() : curl_(curl_easy_init()) {
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &discard);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 10000L);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    }
    ~Client() { curl_easy_cleanup(curl_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool get(const std::string& url) {
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        long status = 0;
        if (curl_easy_perform(curl_) != CURLE_OK) return false;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        return status == 200;
    }

private:
    CURL* curl_;
};

struct Service {
    Service() {
        sim::ServiceSimulator::Options options;
        options.attemptLimits.loginsPerMinute = 0;  // the login runs are the load itself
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

double percentile(std::vector<double>& sorted, double p) {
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

// Runs `clients` threads, each opening its connection with one untimed call of `first`, then,
// once every client is ready, released together to make up to `perClient` timed calls of `call`.
template <typename First, typename Call>
LoadRun underLoad(int clients, int perClient, First first, Call call) {
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<double> firstCalls(static_cast<size_t>(clients), 0);
    std::atomic<int> failed{0};
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    bool go = false;
    Clock::time_point deadline;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Client client;
            const auto opened = Clock::now();
            first(client);
            firstCalls[static_cast<size_t>(c)] =
                std::chrono::duration<double, std::micro>(Clock::now() - opened).count();
            latencies[static_cast<size_t>(c)].reserve(static_cast<size_t>(perClient));
            {
                std::unique_lock<std::mutex> lock(mutex);
                ++ready;
                changed.notify_all();
                changed.wait(lock, [&] { return go; });
            }
            for (int i = 0; i < perClient && Clock::now() < deadline; ++i) {
                const auto start = Clock::now();
                if (!call(client)) ++failed;
                latencies[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
    }
    LoadRun run;
    Clock::time_point released;
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The first calls have their own time bound: a client whose call failed is ready too.
        changed.wait(lock, [&] { return ready == clients; });
        released = Clock::now();
        deadline = released + kTimeBound;
        go = true;
    }
    changed.notify_all();
    for (auto& t : threads) t.join();
    run.seconds = std::chrono::duration<double>(Clock::now() - released).count();
    for (auto& l : latencies) run.latencies.insert(run.latencies.end(), l.begin(), l.end());
    std::sort(run.latencies.begin(), run.latencies.end());
    run.firstCalls = std::move(firstCalls);
    std::sort(run.firstCalls.begin(), run.firstCalls.end());
    run.failures = failed;
    return run;
}

double singleClientP999 = 0;

void BM_ReadCall(benchmark::State& state) {
    Service& s = service();
    if (!s.started.ok) {
        state.SkipWithError(s.started.error.c_str());
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    const std::string url = s.started.baseAddress + "user/online";
    const auto get = [&](Client& client) { return client.get(url); };
    for (auto _ : state) {
        LoadRun run = underLoad(clients, kReadSamples / clients, get, get);
        std::vector<double>& latencies = run.latencies;
        const double p999 = percentile(latencies, 0.999);
        if (clients == 1) singleClientP999 = p999;
        state.counters["calls"] = static_cast<double>(latencies.size());
        state.counters["calls_per_s"] = static_cast<double>(latencies.size()) / run.seconds;
        state.counters["failures"] = run.failures;
        state.counters["p50_us"] = percentile(latencies, 0.50);
        state.counters["p99_us"] = percentile(latencies, 0.99);
        state.counters["p99.9_us"] = p999;
        if (clients > 1 && singleClientP999 > 0) {
            state.counters["p99.9_vs_1"] = p999 / singleClientP999;
        }
        // Each client's connection set-up with its first call, outside the figures above.
        state.counters["first_call_p50_us"] = percentile(run.firstCalls, 0.50);
        state.counters["first_call_max_us"] = run.firstCalls.back();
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
    const std::string url =
        s.started.baseAddress + "user/login?username=nguoichoi01&password=matkhau0001";
    // The connection is opened with a read call: a login's hash is the load being measured.
    const std::string openUrl = s.started.baseAddress + "user/online";
    for (auto _ : state) {
        const LoadRun run = underLoad(
            clients, clients == 1 ? 40 : 20, [&](Client& client) { return client.get(openUrl); },
            [&](Client& client) { return client.get(url); });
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
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    service().simulator->stop();
    curl_global_cleanup();
    return 0;
}
