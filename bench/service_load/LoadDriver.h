#pragma once

#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <vector>

#include "HttpReplyReader.h"

namespace bench {

// Where a call goes: a loopback address of "http://host:port/path?query", and the request's
// bytes, made once.
struct CallTarget {
    sockaddr_in address{};
    std::string request;

    // Empty `error` on success; only plain http to a numeric IPv4 address is taken.
    static CallTarget of(const std::string& url, std::string& error);
};

// Some clients of the load, driven by one thread. A client is a kept HTTP/1.1 connection with
// one call at a time on it: its request written with one send, its reply read until its head
// ends and then its declared length (HttpReplyReader). Every socket is non-blocking and
// watched by one epoll set, so a wake-up touches only the connections with something to read
// or write and the load costs the server's cores as little as it can. A call that fails (a
// refused or broken connection, a reply that is not 200 or not whole, 10 s without an answer)
// counts as a failure and closes its connection; the client's next call opens a new one, as
// does a call after a reply that closed it.
class LoadDriver {
public:
    using Clock = std::chrono::steady_clock;

    LoadDriver(int clients, int callsPerClient);
    ~LoadDriver();
    LoadDriver(const LoadDriver&) = delete;
    LoadDriver& operator=(const LoadDriver&) = delete;

    // Every client's first call, which opens its connection; each one's time is kept apart.
    void open(const CallTarget& target, Clock::time_point deadline);
    // Each client's calls one after another, as many as it has or until `deadline`.
    void run(const CallTarget& target, Clock::time_point deadline);

    const std::vector<double>& latencies() const { return latencies_; }  // microseconds
    const std::vector<double>& firstCalls() const { return firstCalls_; }
    int failures() const { return failures_; }

private:
    struct Client {
        int fd = -1;
        uint32_t serial = 0;  // of its connection, so that a stale event is known
        bool inCall = false;
        bool connecting = false;
        bool watchingOut = false;  // else its socket is watched for reading only
        size_t sent = 0;
        int callsLeft = 0;
        Clock::time_point callStart;
        HttpReplyReader reply;
    };
    enum class Phase { Open, Run };

    void begin(Client& c);
    bool connect(Client& c);
    bool watch(Client& c, bool out);
    void send(Client& c);
    void receive(Client& c);
    void settle(Client& c, bool ok);
    void disconnect(Client& c);
    void onEvent(Client& c, uint32_t events);
    void expireSlowCalls(Clock::time_point now);
    void drive(Phase phase, const CallTarget& target, Clock::time_point deadline);

    int epoll_;
    std::vector<Client> clients_;
    const CallTarget* target_ = nullptr;
    Phase phase_ = Phase::Open;
    int inFlight_ = 0;
    std::vector<size_t> toBegin_;  // clients whose next call starts on the loop's next turn
    std::vector<char> readBuffer_;
    std::vector<double> latencies_;
    std::vector<double> firstCalls_;
    int failures_ = 0;
};

}  // namespace bench
