// Clients that flood requests, hoard connections, never log in or send costly frames are
// cut off alone, while an honest client at the same server is answered on time.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <boost/make_shared.hpp>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "RawPeer.h"
#include "TcpZone.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/testing/EventRecorder.h"

using sfs::testing::EventRecorder;

namespace {

using Clock = std::chrono::steady_clock;

// Far below what an unchecked flood costs an honest client (seconds), far above a
// round trip on a busy machine under the sanitizers.
constexpr auto kHonestBound = std::chrono::milliseconds(750);
const char* const kRogueAddress = "127.0.0.2";

std::vector<std::uint8_t> PingFrame() {
    sfs::ClientMessage ping;
    ping.kind = sfs::ClientMessage::Kind::PING;
    return RawPeer::Frame(ping);
}

std::vector<std::uint8_t> ExtensionFrame(const std::string& command,
                                         boost::shared_ptr<sfs::SFSObject> params) {
    sfs::ClientMessage request;
    request.kind = sfs::ClientMessage::Kind::EXTENSION;
    request.command = command;
    request.params = std::move(params);
    return RawPeer::Frame(request);
}

// True once the zone has the peer's user.
bool LogIn(TcpZone& zone, RawPeer& peer, const std::string& name) {
    return peer.Send(RawPeer::LoginFrame(name)) &&
           PumpUntil({}, [&] { return zone.Server().FindUser(name).has_value(); });
}

// An honest client at the zone that times its echo requests.
class Honest {
public:
    explicit Honest(TcpZone& zone) {
        events_.ListenToAll(client_);
        loggedIn_ = zone.ConnectAndLogin(client_, "honest");
    }
    bool LoggedIn() const { return loggedIn_; }

    // The slowest of `count` echo round trips; the bound when one was not answered.
    Clock::duration SlowestOf(int count) {
        Clock::duration slowest{};
        for (int i = 0; i < count; ++i) {
            events_.Clear();
            const auto sent = Clock::now();
            client_.Send(boost::make_shared<sfs::ExtensionRequest>("echo", sfs::SFSObject::NewInstance()));
            if (!PumpUntil({&client_}, [&] { return !events_.Replies("echo").empty(); }))
                return std::chrono::seconds(5);
            slowest = std::max(slowest, Clock::now() - sent);
        }
        return slowest;
    }
    bool Connected() const { return client_.IsConnected(); }

private:
    sfs::SmartFox client_{false};
    EventRecorder events_;
    bool loggedIn_ = false;
};

// Runs `rogue` on a few threads, each `rounds` times, while the honest client keeps
// asking; gives the honest client's slowest answer.
Clock::duration HonestBeside(Honest& honest, int threads, int rounds,
                             const std::function<bool()>& rogue, std::atomic<int>& cutOff) {
    std::vector<std::thread> rogues;
    std::atomic<int> running{threads};
    for (int t = 0; t < threads; ++t) {
        rogues.emplace_back([&] {
            for (int r = 0; r < rounds; ++r) {
                if (rogue()) ++cutOff;
            }
            --running;
        });
    }
    Clock::duration slowest{};
    do {
        slowest = std::max(slowest, honest.SlowestOf(5));
    } while (running > 0);
    for (auto& thread : rogues) thread.join();
    return slowest;
}

TEST(TcpFlood, AClientThatFloodsRequestsIsCutOffAlone) {
    TcpZone zone;
    Honest honest(zone);
    ASSERT_TRUE(honest.LoggedIn());
    const Clock::duration quiet = honest.SlowestOf(20);

    // Pings before a login count as any request does.
    const auto flood = RawPeer::Repeat(PingFrame(), 5000);
    std::atomic<int> cutOff{0};
    const Clock::duration flooded = HonestBeside(honest, 3, 10, [&] {
        RawPeer flooder(zone.Port(), kRogueAddress);
        flooder.Send(flood);  // may fail part-way once the server has closed
        return flooder.ClosedWithin(std::chrono::seconds(5));
    }, cutOff);

    EXPECT_EQ(cutOff, 30);
    EXPECT_LT(flooded, kHonestBound) << "quiet: " << quiet.count() << " ns";
    EXPECT_TRUE(honest.Connected());
}

TEST(TcpFlood, TheRequestBudgetServesABurstAndCutsWhatGoesPastIt) {
    sfs::TcpLimits limits;
    limits.maxQueuedRequests = 0;  // the budget alone
    TcpZone zone(limits);
    const int burst = static_cast<int>(limits.requestBurst);
    RawPeer eager(zone.Port());
    RawPeer greedy(zone.Port());
    ASSERT_TRUE(LogIn(zone, eager, "eager"));
    ASSERT_TRUE(LogIn(zone, greedy, "greedy"));

    ASSERT_TRUE(eager.Send(RawPeer::Repeat(PingFrame(), burst - 10)));
    greedy.Send(RawPeer::Repeat(PingFrame(), burst + 10));
    EXPECT_TRUE(greedy.ClosedWithin(std::chrono::seconds(5)));
    EXPECT_FALSE(eager.ClosedWithin(std::chrono::milliseconds(200)));
    EXPECT_TRUE(zone.Server().FindUser("eager").has_value());
}

TEST(TcpFlood, AClientWithTooManyRequestsWaitingIsCutOff) {
    sfs::TcpLimits limits;
    limits.maxQueuedRequests = 16;
    TcpZone zone(limits);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    zone.Test().SetExtensionScript("hold", [&holding, released](sfs::ZoneServer&,
                                                                const sfs::ExtensionCall&) {
        holding = true;
        released.wait();
    });
    RawPeer patient(zone.Port());
    RawPeer pushy(zone.Port());
    ASSERT_TRUE(LogIn(zone, patient, "patient"));
    ASSERT_TRUE(LogIn(zone, pushy, "pushy"));

    // The zone is busy with "hold" while the requests arrive; it reads them as it comes
    // back, and they queue up behind what it has read.
    ASSERT_TRUE(patient.Send(ExtensionFrame("hold", sfs::SFSObject::NewInstance())));
    ASSERT_TRUE(PumpUntil({}, [&] { return holding.load(); }));
    ASSERT_TRUE(patient.Send(RawPeer::Repeat(PingFrame(), 10)));
    pushy.Send(RawPeer::Repeat(PingFrame(), 40));
    release.set_value();
    EXPECT_TRUE(pushy.ClosedWithin(std::chrono::seconds(5)));

    EXPECT_TRUE(PumpUntil({}, [&] { return !zone.Server().FindUser("pushy").has_value(); }));
    EXPECT_TRUE(zone.Server().FindUser("patient").has_value());
    EXPECT_FALSE(patient.ClosedWithin(std::chrono::milliseconds(100)));
}

TEST(TcpFlood, ConnectionsPastTheCapsAreClosedAsTheyArrive) {
    sfs::TcpLimits limits;
    limits.maxConnectionsPerAddress = 8;
    limits.maxConnections = 12;
    TcpZone zone(limits);

    std::vector<std::unique_ptr<RawPeer>> hoard;
    for (int i = 0; i < 10; ++i) hoard.push_back(std::make_unique<RawPeer>(zone.Port(), kRogueAddress));
    for (std::size_t i = 8; i < hoard.size(); ++i)
        EXPECT_TRUE(hoard[i]->ClosedWithin(std::chrono::seconds(5))) << "connection " << i;
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(hoard[i]->ClosedWithin(std::chrono::milliseconds(20))) << "connection " << i;

    // Another address has its own share, and the honest client gets in.
    Honest honest(zone);
    EXPECT_TRUE(honest.LoggedIn());
    std::vector<std::unique_ptr<RawPeer>> others;
    for (int i = 0; i < 3; ++i) others.push_back(std::make_unique<RawPeer>(zone.Port(), "127.0.0.3"));
    // 8 + 1 + 3 = 12: the listener is full, whatever the address.
    RawPeer oneTooMany(zone.Port(), "127.0.0.4");
    EXPECT_TRUE(oneTooMany.ClosedWithin(std::chrono::seconds(5)));
    for (auto& other : others) EXPECT_FALSE(other->ClosedWithin(std::chrono::milliseconds(20)));

    // Connections that end give their places back.
    hoard.clear();
    bool admitted = false;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!admitted && Clock::now() < deadline) {
        RawPeer again(zone.Port(), kRogueAddress);
        again.Send(RawPeer::LoginFrame("again"));
        admitted = PumpUntil({}, [&] { return zone.Server().FindUser("again").has_value(); },
                             std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(admitted);
}

TEST(TcpFlood, AClientThatDoesNotLogInInTimeIsCutOff) {
    sfs::TcpLimits limits;
    limits.loginTimeLimit = std::chrono::milliseconds(300);
    TcpZone zone(limits);
    RawPeer silent(zone.Port());
    RawPeer pinging(zone.Port());
    RawPeer player(zone.Port());
    ASSERT_TRUE(player.Send(RawPeer::LoginFrame("player")));

    // Pings keep no connection past the login time.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    bool pingingClosed = false;
    while (!pingingClosed && Clock::now() < deadline) {
        pinging.Send(PingFrame());
        pingingClosed = pinging.ClosedWithin(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(pingingClosed);
    EXPECT_TRUE(silent.ClosedWithin(std::chrono::seconds(5)));
    EXPECT_FALSE(player.ClosedWithin(limits.loginTimeLimit * 2));
    EXPECT_TRUE(zone.Server().FindUser("player").has_value());
}

// A frame of a million nulls decodes no further than the bound of values a frame may
// hold, and the peer that sent it is cut off.
TEST(TcpFlood, FramesOfTooManyValuesAreRefusedWithoutSlowingOthers) {
    TcpZone zone;
    Honest honest(zone);
    ASSERT_TRUE(honest.LoggedIn());
    auto nulls = sfs::SFSArray::NewInstance();
    for (int i = 0; i < 1000000; ++i) nulls->AddNull();
    auto params = sfs::SFSObject::NewInstance();
    params->PutSFSArray("nulls", nulls);
    const auto costly = ExtensionFrame("echo", params);
    ASSERT_GT(costly.size(), 1000000u);
    ASSERT_LE(costly.size(), sfs::TcpLimits().maxFrameBytes);

    std::atomic<int> cutOff{0};
    const Clock::duration slowest = HonestBeside(honest, 4, 5, [&] {
        RawPeer peer(zone.Port(), kRogueAddress);
        peer.Send(costly);
        return peer.ClosedWithin(std::chrono::seconds(5));
    }, cutOff);
    EXPECT_EQ(cutOff, 20);
    EXPECT_LT(slowest, kHonestBound);
}

// Complete frames streamed so that every read ends inside the next frame: each frame is
// well within the limit, so the connection stays however long the stream goes on.
TEST(TcpFlood, TheFrameTimeLimitIsEachFramesOwn) {
    sfs::TcpLimits limits;
    limits.frameTimeLimit = std::chrono::milliseconds(200);
    TcpZone zone(limits);
    RawPeer peer(zone.Port());
    ASSERT_TRUE(LogIn(zone, peer, "streamer"));

    const auto ping = PingFrame();
    const std::size_t half = ping.size() / 2;
    const std::vector<std::uint8_t> head(ping.begin(), ping.begin() + static_cast<long>(half));
    std::vector<std::uint8_t> tailThenHead(ping.begin() + static_cast<long>(half), ping.end());
    tailThenHead.insert(tailThenHead.end(), head.begin(), head.end());
    ASSERT_TRUE(peer.Send(head));
    // 20 pieces 50 ms apart: five times the limit.
    for (int i = 0; i < 20; ++i) {
        ASSERT_FALSE(peer.ClosedWithin(std::chrono::milliseconds(50))) << "piece " << i;
        ASSERT_TRUE(peer.Send(tailThenHead));
    }
    EXPECT_TRUE(zone.Server().FindUser("streamer").has_value());
}

int OpenDescriptors() {
    int count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (::readdir(fds) != nullptr) ++count;
        ::closedir(fds);
    }
    return count;
}

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Out of descriptors, the listener waits between accepts rather than spin on the one that
// keeps failing, and takes the clients waiting once descriptors are free again.
TEST(TcpFlood, AListenerOutOfDescriptorsWaitsAndRecovers) {
    TcpZone zone;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(OpenDescriptors() + 5);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);

    // Each client takes a descriptor and the server's side of it another, until the
    // clients cannot have one more: the last of them waits in the listen queue.
    std::vector<std::unique_ptr<RawPeer>> peers;
    while (peers.size() < 20) {
        auto peer = std::make_unique<RawPeer>(zone.Port());
        if (!peer->Connected()) break;
        peers.push_back(std::move(peer));
        PumpUntil({}, [] { return false; }, std::chrono::milliseconds(20));
    }
    const auto wallStart = Clock::now();
    const double cpuStart = CpuSeconds();
    PumpUntil({}, [] { return false; }, std::chrono::milliseconds(400));
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_LT(cpu, 0.2 * wall) << "the listener spins on failed accepts";
    ASSERT_FALSE(peers.empty());
    for (std::size_t i = 0; i < peers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(LogIn(zone, *peers[i], "waiting" + std::to_string(i)));
    }
}

}  // namespace
