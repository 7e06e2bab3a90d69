// An honest client's bet round trip at a table over the game-server TCP transport, quiet
// and then beside clients that flood requests, hold connections to the cap and send
// frames of a million values, in the same run and with every limit as in play. Goal: the
// honest p99 beside them within 3 times its quiet p99, and the server's memory bounded.
#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "BetZone.h"
#include "LatencyCounters.h"
#include "RoguePeers.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SmartFox.h"
#include "sfs/TransportChoice.h"
#include "sfs/testing/EventRecorder.h"

namespace {

using Clock = std::chrono::steady_clock;

// One bet each 20 ms: within the budget a connection has in play (100 requests a second).
constexpr auto kPace = std::chrono::milliseconds(20);
constexpr int kRoundTrips = 300;
constexpr auto kRampUp = std::chrono::seconds(1);

// The process's resident memory (the server's, the honest client's and the rogues').
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

class HonestPlayer {
public:
    explicit HonestPlayer(BetZone& zone) {
        replies_.Listen(client_, sfs::SFSEvent::EXTENSION_RESPONSE);
        client_.Connect("127.0.0.1", zone.port);
        if (!PumpUntil([&] { return client_.IsConnected(); })) return;
        client_.Send(boost::make_shared<sfs::LoginRequest>("honest", "t", "Tolvane"));
        if (!PumpUntil([&] { return client_.MySelf() != nullptr; })) return;
        const std::int32_t table = zone.Server().CreateRoom({"Bàn 1", "games", true, 0, {}});
        zone.Server().JoinRoom(client_.MySelf()->Id(), table);
        ready_ = PumpUntil([&] { return client_.LastJoinedRoom() != nullptr; });
    }
    bool Ready() const { return ready_; }

    // `count` bets at the pace, the microseconds of each appended; the most resident
    // memory seen meanwhile in `peakMb`. False when a bet was not answered in 5 s.
    bool Bet(int count, std::vector<double>& latencies, double& peakMb) {
        auto next = Clock::now();
        for (int i = 0; i < count; ++i) {
            PumpUntil([&] { return Clock::now() >= next; });
            next += kPace;
            replies_.Clear();
            const auto sent = Clock::now();
            client_.Send(boost::make_shared<sfs::ExtensionRequest>("bet", BetZone::Bet(),
                                                                   client_.LastJoinedRoom()));
            if (!PumpUntil([&] { return !replies_.Entries().empty(); })) return false;
            latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
            if (i % 20 == 0) peakMb = std::max(peakMb, ResidentMegabytes());
        }
        return true;
    }
    void Wait(Clock::duration span) {
        const auto until = Clock::now() + span;
        PumpUntil([&] { return Clock::now() >= until; });
    }

private:
    template <class Done>
    bool PumpUntil(Done done) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            client_.ProcessEvents();
            if (done()) return true;
        }
        return false;
    }

    sfs::SmartFox client_{false};
    sfs::testing::EventRecorder replies_;
    bool ready_ = false;
};

void BM_HonestBetBesideRogues(benchmark::State& state) {
    sfs::TransportChoice::SetTcpEnabled(true);
    {
        BetZone zone{sfs::TcpLimits()};
        HonestPlayer honest(zone);
        if (!honest.Ready()) {
            state.SkipWithError("the honest client did not reach its table");
        }
        for (auto _ : state) {
            if (!honest.Ready()) break;
            std::vector<double> quiet;
            std::vector<double> flooded;
            double quietPeakMb = 0;
            double floodPeakMb = 0;
            if (!honest.Bet(kRoundTrips, quiet, quietPeakMb)) {
                state.SkipWithError("a quiet bet was not answered");
                break;
            }
            const double beforeMb = ResidentMegabytes();
            RoguePeers rogues(zone.port);
            honest.Wait(kRampUp);
            const bool answered = honest.Bet(kRoundTrips, flooded, floodPeakMb);
            rogues.Stop();
            if (!answered) {
                state.SkipWithError("a bet beside the rogues was not answered");
                break;
            }
            ReportAgainstFloor(state, "flood", flooded, "quiet", quiet);
            state.counters["rss_before_mb"] = beforeMb;
            state.counters["rss_peak_mb"] = floodPeakMb;
            state.counters["floods_cut"] = rogues.FloodsCut();
            state.counters["costly_frames_cut"] = rogues.CostlyFramesCut();
            state.counters["most_hoarded"] = rogues.MostHeld();
        }
    }
    sfs::TransportChoice::SetTcpEnabled(false);
}

// One run: 300 paced bets quiet, then 300 beside the rogues (about 14 s in all).
BENCHMARK(BM_HonestBetBesideRogues)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
