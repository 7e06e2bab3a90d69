// Round trip of a bet-sized room request and its reply through the game-server client's TCP
// transport on 127.0.0.1, with 1 and with 100 clients at one room, against a plain Boost.Asio
// echo of the same bytes measured in the same rounds. Goal: the transport's p99 stays within
// 1.15 times the echo's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BetZone.h"
#include "EchoPeers.h"
#include "LatencyCounters.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/TransportChoice.h"
#include "sfs/tcp/MessageCodec.h"
#include "sfs/testing/EventRecorder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pumps until `done`; false after `bound`.
template <class Done>
bool Pump(std::vector<std::unique_ptr<sfs::SmartFox>>& clients, Done done,
          std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = Clock::now() + bound;
    while (Clock::now() < deadline) {
        for (auto& client : clients) client->ProcessEvents();
        if (done()) return true;
    }
    return false;
}

// Every limit is checked as in play; the budgets are wide enough for back-to-back round
// trips from 100 clients of one address.
sfs::TcpLimits WideLimits() {
    sfs::TcpLimits limits;
    limits.requestsPerSecond = 1e9;
    limits.requestBurst = 1e9;
    limits.maxConnectionsPerAddress = 256;
    return limits;
}

void BM_BetRoundTrip(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sfs::TransportChoice::SetTcpEnabled(true);
    BetZone zone(WideLimits());
    std::vector<std::unique_ptr<sfs::SmartFox>> clients;
    std::vector<std::unique_ptr<sfs::testing::EventRecorder>> replies;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<sfs::SmartFox>(false));
        replies.push_back(std::make_unique<sfs::testing::EventRecorder>());
        replies.back()->Listen(*clients.back(), sfs::SFSEvent::EXTENSION_RESPONSE);
        clients.back()->Connect("127.0.0.1", zone.port);
    }
    auto all = [&](auto test) {
        return std::all_of(clients.begin(), clients.end(), [&](auto& c) { return test(*c); });
    };
    if (!Pump(clients, [&] { return all([](sfs::SmartFox& c) { return c.IsConnected(); }); })) {
        state.SkipWithError("the clients did not connect");
        return;
    }
    for (int i = 0; i < count; ++i)
        clients[i]->Send(boost::make_shared<sfs::LoginRequest>("p" + std::to_string(i), "t", "Tolvane"));
    if (!Pump(clients, [&] { return all([](sfs::SmartFox& c) { return c.MySelf() != nullptr; }); })) {
        state.SkipWithError("the clients did not log in");
        return;
    }
    const std::int32_t table = zone.Server().CreateRoom({"Bàn 1", "games", true, 0, {}});
    for (auto& client : clients) zone.Server().JoinRoom(client->MySelf()->Id(), table);
    if (!Pump(clients, [&] {
            return all([](sfs::SmartFox& c) { return c.LastJoinedRoom() != nullptr; });
        })) {
        state.SkipWithError("the clients did not join the room");
        return;
    }

    // The echo carries exactly the frame the transport sends for a bet.
    sfs::ClientMessage message = sfs::ExtensionRequest("bet", BetZone::Bet()).ToMessage(table);
    const std::vector<std::uint8_t> frame = sfs::MessageCodec::Frame(message);
    EchoServer echoServer;
    EchoClients echo(echoServer.Port(), count);
    if (!echo.Ok()) {
        state.SkipWithError("the echo clients did not connect");
        return;
    }

    std::vector<double> sfsLatencies;
    std::vector<double> echoLatencies;
    std::vector<Clock::time_point> sent(count);
    std::vector<bool> answered(count);
    for (auto _ : state) {
        if (!echo.Round(frame, echoLatencies)) {
            state.SkipWithError("an echo did not come back");
            break;
        }
        for (auto& r : replies) r->Clear();
        std::fill(answered.begin(), answered.end(), false);
        for (int i = 0; i < count; ++i) {
            sent[i] = Clock::now();
            clients[i]->Send(boost::make_shared<sfs::ExtensionRequest>("bet", BetZone::Bet(),
                                                                       clients[i]->LastJoinedRoom()));
        }
        int left = count;
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (left > 0 && Clock::now() < deadline) {
            for (int i = 0; i < count; ++i) {
                if (answered[i]) continue;
                clients[i]->ProcessEvents();
                if (replies[i]->Entries().empty()) continue;
                sfsLatencies.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - sent[i]).count());
                answered[i] = true;
                --left;
            }
        }
        if (left > 0) {
            state.SkipWithError("a bet was not answered within a second");
            break;
        }
    }
    ReportAgainstFloor(state, "bet", sfsLatencies, "echo", echoLatencies);
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
    for (auto& client : clients) client->Disconnect();
    sfs::TransportChoice::SetTcpEnabled(false);
}

// Rounds are bounded in count: 5,000 round trips of each kind for one client, 20,000 for 100.
BENCHMARK(BM_BetRoundTrip)->Arg(1)->Iterations(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BetRoundTrip)->Arg(100)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
