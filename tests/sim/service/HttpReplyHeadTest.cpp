#include <gtest/gtest.h>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <string>

#include "TestService.h"
#include "service/HttpReplyHead.h"

namespace {

namespace http = boost::beast::http;

// What Beast's own serializer writes for the same reply.
std::string serialized(int status, const std::string& contentType, const std::string& body,
                       bool keepAlive) {
    http::response<http::string_body> message(static_cast<http::status>(status), 11);
    message.set(http::field::content_type, contentType);
    message.body() = body;
    message.keep_alive(keepAlive);
    message.prepare_payload();
    http::response_serializer<http::string_body> serializer(message);
    std::string out;
    boost::beast::error_code ec;
    while (!serializer.is_done() && !ec) {
        serializer.next(ec, [&](boost::beast::error_code&, const auto& buffers) {
            out += boost::beast::buffers_to_string(buffers);
            serializer.consume(boost::beast::buffer_bytes(buffers));
        });
    }
    return out;
}

TEST(ServiceHttpReplyHead, WritesWhatTheSerializerWrites) {
    struct Case {
        int status;
        const char* contentType;
        const char* body;
    };
    const Case cases[] = {
        {200, "application/json; charset=utf-8", R"({"status":1})"},
        {200, "image/png", ""},
        {404, "application/json; charset=utf-8", R"({"status":0})"},
        {400, "text/plain; charset=utf-8", ""},
        {413, "text/plain; charset=utf-8", ""},
        {431, "text/plain; charset=utf-8", ""},
        {500, "application/json; charset=utf-8", ""},
        {503, "text/html", "<b>busy</b>"},
        {599, "text/plain", "unknown status"},
        {204, "application/json; charset=utf-8", ""},
        {304, "text/plain", ""},
        {101, "text/plain", ""},
    };
    for (const Case& c : cases) {
        for (const bool keepAlive : {true, false}) {
            SCOPED_TRACE(std::to_string(c.status) + (keepAlive ? " kept" : " closed"));
            const std::string body = c.body;
            std::string head = "what the last reply left";
            sim::replyHead(c.status, c.contentType, body.size(), keepAlive, head);
            EXPECT_EQ(head + body,
                      serialized(c.status, c.contentType, body, keepAlive));
        }
    }
}

// A connection's heads, kept in part from one reply to the next, are each what the plain rule
// writes: through runs of the same status, type and keeping with lengths of every width, and
// through every change between them.
TEST(ServiceHttpReplyHead, AConnectionsKeptHeadsMatchTheRule) {
    struct Reply {
        int status;
        const char* contentType;
        size_t bodyBytes;
        bool keepAlive;
    };
    const Reply replies[] = {
        {200, "application/json; charset=utf-8", 31, true},
        {200, "application/json; charset=utf-8", 5, true},
        {200, "application/json; charset=utf-8", 123456789, true},
        {200, "application/json; charset=utf-8", 0, true},
        {200, "application/json; charset=utf-8", 0, false},
        {200, "application/json; charset=utf-8", 77, true},
        {200, "image/png", 77, true},
        {200, "image/pn", 77, true},
        {404, "image/pn", 1, true},
        {404, "image/pn", 22, true},
        {500, "application/json; charset=utf-8", 0, false},
        {200, "application/json; charset=utf-8", 31, true},
    };
    sim::ReplyHeads heads;
    std::string expected;
    for (const Reply& r : replies) {
        SCOPED_TRACE(std::to_string(r.status) + " " + r.contentType + " " +
                     std::to_string(r.bodyBytes));
        sim::replyHead(r.status, r.contentType, r.bodyBytes, r.keepAlive, expected);
        EXPECT_EQ(heads.make(r.status, r.contentType, r.bodyBytes, r.keepAlive), expected);
    }
}

// A status that takes no body is answered without the body it was given (a general serializer
// refuses to write it at all), and the connection serves its next call.
TEST(ServiceHttpReplyHead, ABodyGivenToA204IsLeftOut) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    sim::RawReply raw;
    raw.httpStatus = 204;
    raw.body = R"({"status":1})";
    ASSERT_TRUE(service.sim().injectRawReply("GetUserOnline", raw));
    const TestService::Reply empty = service.get("user/online");
    EXPECT_EQ(empty.httpStatus, 204);
    EXPECT_EQ(empty.body, "");
    EXPECT_EQ(intOf(service.get("user/online").json, "status"), 1);
}

}  // namespace
