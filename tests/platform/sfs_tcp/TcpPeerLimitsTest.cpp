// Peers that break the framing are cut off alone: the zone drops their user and every
// other client plays on.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "RawPeer.h"
#include "TcpZone.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/TransportChoice.h"
#include "sfs/tcp/MessageCodec.h"
#include "sfs/testing/EventRecorder.h"

using sfs::testing::EventRecorder;

namespace {

// Peers that misbehave on a raw socket are set against a real other side, and the tests check who
// is cut off and who stays. In the first three tests a RawPeer logs in to a TcpZone, then breaks
// the framing, stops reading or falls idle; in the first two an honest client must still get its
// echo. The last test swaps the roles: a bare acceptor plays the server and a real client must
// give up. Login or connection is waited for first, so that what follows is what ends it.
constexpr std::size_t kMaxFrame = 64 * 1024;
constexpr auto kFrameTimeLimit = std::chrono::milliseconds(200);

sfs::TcpLimits TightLimits() {
    sfs::TcpLimits limits;
    limits.maxFrameBytes = kMaxFrame;
    limits.frameTimeLimit = kFrameTimeLimit;
    return limits;
}

TEST(TcpPeerLimits, APeerThatBreaksTheFramingIsCutOffAlone) {
    std::vector<std::uint8_t> noise(300);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // The header promises 100 bytes and 10 follow, so nothing in the frame is wrong yet: the frame
    // time limit has to end it.
    auto midFrame = RawPeer::Header(100);
    midFrame.resize(midFrame.size() + 10, 0x02);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The text case is a size case too: read as a big-endian length, "GET " is 0x47455420, over a
    // billion bytes against a limit of 65536.
    const std::vector<Case> cases = {
        {"a frame of garbage", RawPeer::Frame(noise)},
        {"text that is no frame at all", {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'}},
        {"a frame past the size limit", RawPeer::Header(kMaxFrame + 1)},
        {"a flood of oversized frames",
         RawPeer::Repeat(RawPeer::Frame(std::vector<std::uint8_t>(kMaxFrame + 1, 0)), 20)},
        {"a frame that stops halfway", midFrame},
        {"an empty frame", RawPeer::Header(0)},
    };

    TcpZone zone(TightLimits());
    sfs::SmartFox honest(false);
    EventRecorder events;
    events.ListenToAll(honest);
    ASSERT_TRUE(zone.ConnectAndLogin(honest, "honest"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer(zone.Port());
        ASSERT_TRUE(peer.Connected());
        ASSERT_TRUE(peer.Send(RawPeer::LoginFrame("rogue")));
        ASSERT_TRUE(PumpUntil({}, [&] { return zone.Server().FindUser("rogue").has_value(); }));

        peer.Send(c.bytes);  // may fail part-way once the server has closed
        EXPECT_TRUE(peer.ClosedWithin(std::chrono::seconds(3)));
        // The next case logs in under the same name, so the old user must be gone or its wait for
        // the login would be met at once by this one.
        EXPECT_TRUE(PumpUntil({}, [&] { return !zone.Server().FindUser("rogue").has_value(); }));

        // The honest client is still in the zone and answered.
        events.Clear();
        auto bet = sfs::SFSObject::NewInstance();
        bet->PutLong("amount", 5000);
        honest.Send(boost::make_shared<sfs::ExtensionRequest>("echo", bet));
        ASSERT_TRUE(PumpUntil({&honest}, [&] { return !events.Replies("echo").empty(); }));
        EXPECT_EQ(*events.Replies("echo").front()->GetLong("amount"), 5000);
        EXPECT_TRUE(honest.IsConnected());
    }
}

// RawPeer reads nothing except in ClosedWithin, so this test never calls it on the deaf peer and
// watches the zone's user instead.
TEST(TcpPeerLimits, APeerThatStopsReadingIsCutOffAlone) {
    sfs::TcpLimits limits = TightLimits();
    limits.maxQueuedBytes = 1 << 20;
    TcpZone zone(limits);
    sfs::SmartFox honest(false);
    EventRecorder events;
    events.ListenToAll(honest);
    ASSERT_TRUE(zone.ConnectAndLogin(honest, "honest"));
    RawPeer deaf(zone.Port());
    ASSERT_TRUE(deaf.Send(RawPeer::LoginFrame("deaf")));
    ASSERT_TRUE(PumpUntil({}, [&] { return zone.Server().FindUser("deaf").has_value(); }));

    // Far more than the kernel's buffers and the queue limit hold together.
    auto big = sfs::SFSObject::NewInstance();
    big->PutUtfString("history", std::string(256 * 1024, 'x'));
    // The id is taken before the loop because the zone may drop the user part-way, and FindUser
    // would then have nothing to give.
    const std::int32_t deafId = zone.Server().FindUser("deaf")->id;
    // 200 replies of 256 KiB come to 50 MiB, against a queue limit of 1 MiB.
    for (int i = 0; i < 200; ++i) zone.Server().SendExtensionResponse(deafId, "history", big);
    EXPECT_TRUE(PumpUntil({}, [&] { return !zone.Server().FindUser("deaf").has_value(); }));

    honest.Send(boost::make_shared<sfs::ExtensionRequest>("echo", sfs::SFSObject::NewInstance()));
    EXPECT_TRUE(PumpUntil({&honest}, [&] { return !events.Replies("echo").empty(); }));
}

TEST(TcpPeerLimits, AnIdleConnectionBetweenFramesIsKept) {
    TcpZone zone(TightLimits());
    RawPeer peer(zone.Port());
    ASSERT_TRUE(peer.Send(RawPeer::LoginFrame("quiet")));
    ASSERT_TRUE(PumpUntil({}, [&] { return zone.Server().FindUser("quiet").has_value(); }));
    // Well past the frame time limit, with no frame under way.
    EXPECT_FALSE(peer.ClosedWithin(kFrameTimeLimit * 3));
    EXPECT_TRUE(zone.Server().FindUser("quiet").has_value());
}

TEST(TcpPeerLimits, AServerThatSendsWhatDoesNotDecodeLosesTheClient) {
    std::vector<std::uint8_t> accepted;
    sfs::MessageCodec::Encode(sfs::ServerMessage::ConnectionAccepted(), accepted);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> after;
    };
    // The client is given no limits of its own, so the oversized header goes one past the default
    // limit, not past kMaxFrame.
    const std::vector<Case> cases = {
        {"a frame of garbage", RawPeer::Frame({0xff, 0x01, 0x02})},
        {"a frame past the size limit", RawPeer::Header(sfs::TcpLimits().maxFrameBytes + 1)},
        {"the connection just ends", {}},
    };
    sfs::TransportChoice::SetTcpEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor acceptor(
            io, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
        sfs::SmartFox client(false);
        EventRecorder events;
        events.ListenToAll(client);
        // A blocking accept would hold the very thread that has to pump the client, and the
        // connection would never come; this way each failed try returns to the pump.
        acceptor.non_blocking(true);
        client.Connect("127.0.0.1", acceptor.local_endpoint().port());
        // The client connects only while it is pumped.
        boost::asio::ip::tcp::socket server(io);
        ASSERT_TRUE(PumpUntil({&client}, [&] {
            boost::system::error_code error;
            acceptor.accept(server, error);
            return !error;
        }));
        // The writes below throw on an error, and in non-blocking mode a full buffer would count
        // as one.
        server.non_blocking(false);
        boost::asio::write(server, boost::asio::buffer(RawPeer::Frame(accepted)));
        // The bad bytes must wait until the client counts as connected, or the end would be a
        // failed connect rather than a CONNECTION_LOST.
        ASSERT_TRUE(PumpUntil({&client}, [&] { return client.IsConnected(); }));

        if (!c.after.empty()) boost::asio::write(server, boost::asio::buffer(c.after));
        else server.close();
        ASSERT_TRUE(PumpUntil({&client}, [&] { return !client.IsConnected(); }));
        EXPECT_EQ(*events.Only(sfs::SFSEvent::CONNECTION_LOST)->Get<std::string>("reason"),
                  sfs::ClientDisconnectionReason::UNKNOWN);
    }
    sfs::TransportChoice::SetTcpEnabled(false);
}

}  // namespace
