// The service simulator under load, over real HTTP on 127.0.0.1 with libcurl as the client side
// uses it: a read call at 1, 50 and 200 concurrent clients with its calls per second and its
// latency percentiles (p50, p99, p99.9 in microseconds; at 50 and 200 clients also p99.9 as a
// multiple of one client's, measured in the same run), and logins per second at 1 client and
// at as many clients as cores. Goal: p99.9 at 200 clients within 10 times one client's.
//
// A client is a connection with one call at a time on it. The clients are driven by a few
// threads through libcurl's multi interface, as a load generator drives many connections, so
// that the load's own threads do not take the cores the server needs. Every client opens its
// connection with one untimed call before the clock starts, as the single client's connection
// is warm for all but the first of its calls; that first call is reported on its own. Every
// loop is bounded in count and in time.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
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
// Threads driving the clients of one level, at most: on this project's machines about half
// the cores, the other half left to the server.
constexpr int kDriverThreads = 8;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// One client: a libcurl easy handle, whose connection is kept for its next call as the
// project's HTTP client keeps it.
struct Client {
    CURL* curl = nullptr;
    int callsLeft = 0;
    Clock::time_point callStart;
};

// Some clients on one thread, through one multi handle told of each socket's events by epoll,
// so that a wake-up touches only the connections that have something to read or write.
class Driver {
public:
    Driver(int clients, int callsPerClient)
        : multi_(curl_multi_init()), epoll_(::epoll_create1(EPOLL_CLOEXEC)) {
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Driver::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Driver::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        clients_.resize(static_cast<size_t>(clients));
        for (Client& c : clients_) {
            c.curl = curl_easy_init();
            c.callsLeft = callsPerClient;
            curl_easy_setopt(c.curl, CURLOPT_WRITEFUNCTION, &discard);
            curl_easy_setopt(c.curl, CURLOPT_TIMEOUT_MS, 10000L);
            curl_easy_setopt(c.curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c.curl, CURLOPT_PRIVATE, &c);
        }
        latencies_.reserve(static_cast<size_t>(clients) * static_cast<size_t>(callsPerClient));
    }
    ~Driver() {
        for (Client& c : clients_) {
            curl_multi_remove_handle(multi_, c.curl);
            curl_easy_cleanup(c.curl);
        }
        curl_multi_cleanup(multi_);
        if (epoll_ >= 0) ::close(epoll_);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Every client's first call, which opens its connection; each one's time is kept apart.
    void open(const std::string& url, Clock::time_point deadline) {
        for (Client& c : clients_) begin(c, url);
        drive(deadline, [&](Client& c, bool) { firstCalls_.push_back(microsSince(c.callStart)); });
    }

    // Each client's calls one after another, as many as it has or until `deadline`.
    void run(const std::string& url, Clock::time_point deadline) {
        for (Client& c : clients_) {
            if (c.callsLeft > 0) begin(c, url);
        }
        drive(deadline, [&](Client& c, bool ok) {
            latencies_.push_back(microsSince(c.callStart));
            if (!ok) ++failures_;
            if (--c.callsLeft > 0) begin(c, url);
        });
    }

    const std::vector<double>& latencies() const { return latencies_; }
    const std::vector<double>& firstCalls() const { return firstCalls_; }
    int failures() const { return failures_; }

private:
    void begin(Client& c, const std::string& url) {
        curl_easy_setopt(c.curl, CURLOPT_URL, url.c_str());
        c.callStart = Clock::now();
        curl_multi_add_handle(multi_, c.curl);
        ++inFlight_;
    }

    // libcurl's wishes for a socket: which events to wait for, or none. A socket it has not
    // marked as watched yet is added to the epoll set (libcurl forgets the mark on removal).
    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void* watched) {
        Driver& driver = *static_cast<Driver*>(self);
        if (what == CURL_POLL_REMOVE) {
            ::epoll_ctl(driver.epoll_, EPOLL_CTL_DEL, socket, nullptr);
            return 0;
        }
        epoll_event event{};
        event.events = (what & CURL_POLL_IN ? EPOLLIN : 0u) | (what & CURL_POLL_OUT ? EPOLLOUT : 0u);
        event.data.fd = socket;
        if (watched) {
            ::epoll_ctl(driver.epoll_, EPOLL_CTL_MOD, socket, &event);
        } else if (::epoll_ctl(driver.epoll_, EPOLL_CTL_ADD, socket, &event) == 0) {
            curl_multi_assign(driver.multi_, socket, &driver);
        }
        return 0;
    }
    static int onTimer(CURLM*, long timeoutMs, void* self) {
        static_cast<Driver*>(self)->timeoutMs_ = timeoutMs;
        return 0;
    }

    // Runs the calls in flight until none is left or `deadline`; `done(client, ok)` for each
    // answered call, which may begin that client's next.
    template <typename Done>
    void drive(Clock::time_point deadline, Done done) {
        constexpr int kEvents = 64;
        epoll_event events[kEvents];
        while (inFlight_ > 0 && Clock::now() < deadline) {
            // libcurl's own timeout, bounded so that the deadline is looked at.
            const int wait = timeoutMs_ < 0 ? 100 : static_cast<int>(std::min(timeoutMs_, 100L));
            const int n = ::epoll_wait(epoll_, events, kEvents, wait);
            int running = 0;
            for (int i = 0; i < n; ++i) {
                const int mask = (events[i].events & EPOLLIN ? CURL_CSELECT_IN : 0) |
                                 (events[i].events & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                                 (events[i].events & (EPOLLERR | EPOLLHUP) ? CURL_CSELECT_ERR : 0);
                curl_multi_socket_action(multi_, events[i].data.fd, mask, &running);
            }
            // Calls just begun start on libcurl's timeout of 0.
            if (n <= 0 || timeoutMs_ == 0) {
                curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* curl = message->easy_handle;
                long status = 0;
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
                const bool ok = message->data.result == CURLE_OK && status == 200;
                Client* client = nullptr;
                curl_easy_getinfo(curl, CURLINFO_PRIVATE, &client);
                curl_multi_remove_handle(multi_, curl);
                --inFlight_;
                done(*client, ok);
            }
        }
    }

    CURLM* multi_;
    int epoll_;
    long timeoutMs_ = -1;  // libcurl's next timeout; -1: none
    std::vector<Client> clients_;
    int inFlight_ = 0;
    std::vector<double> latencies_;
    std::vector<double> firstCalls_;
    int failures_ = 0;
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
// untimed call of `firstUrl`, then, once every client is ready, released together to make up
// to `perClient` timed calls of `url`.
LoadRun underLoad(int clients, int perClient, const std::string& firstUrl,
                  const std::string& url) {
    const int drivers = std::min(clients, kDriverThreads);
    std::vector<std::unique_ptr<Driver>> driven;
    for (int d = 0; d < drivers; ++d) {
        // The clients dealt out as evenly as they go.
        const int mine = clients / drivers + (d < clients % drivers ? 1 : 0);
        driven.push_back(std::make_unique<Driver>(mine, perClient));
    }
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    bool go = false;
    Clock::time_point deadline;
    std::vector<std::thread> threads;
    for (auto& driver : driven) {
        threads.emplace_back([&, d = driver.get()] {
            d->open(firstUrl, Clock::now() + kTimeBound);
            std::unique_lock<std::mutex> lock(mutex);
            ++ready;
            changed.notify_all();
            changed.wait(lock, [&] { return go; });
            lock.unlock();
            d->run(url, deadline);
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

double singleClientP999 = 0;

void BM_ReadCall(benchmark::State& state) {
    Service& s = service();
    if (!s.started.ok) {
        state.SkipWithError(s.started.error.c_str());
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    const std::string url = s.started.baseAddress + "user/online";
    for (auto _ : state) {
        const LoadRun run = underLoad(clients, kReadSamples / clients, url, url);
        const std::vector<double>& latencies = run.latencies;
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
    const std::string url =
        s.started.baseAddress + "user/login?username=nguoichoi01&password=matkhau0001";
    // The connection is opened with a read call: a login's hash is the load being measured.
    const std::string openUrl = s.started.baseAddress + "user/online";
    for (auto _ : state) {
        const LoadRun run = underLoad(clients, clients == 1 ? 40 : 20, openUrl, url);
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
