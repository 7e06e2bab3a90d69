/*
 * Feeds HTTP replies to an HttpReplyReader in pieces, as a socket would, and checks its state,
 * status, body size and whether the connection may be used again. The reader goes from Reading to
 * Done or Failed through take(), or through closed() when the peer hangs up. reset() comes before
 * each reply and clears what the last one left. A table covers the single replies; two further
 * tests cover the head limit and reuse of one reader.
 */
#include "HttpReplyReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bench::HttpReplyReader;
using State = HttpReplyReader::State;

struct Case {
    const char* what;
    std::vector<std::string> reads;  // as the socket gives them
    bool closedAfter;                // the peer closes after the last read
    State state;
    // Stays 0 until a whole head has been read: a close after the status line alone still gives 0,
    // while a bad length in a complete head gives 200.
    int status;
    // Counts the body bytes received, not those declared: "hello!" against a length of 5 fails
    // with 6.
    size_t bodySize;
    // Must be read together with the state: a reply still in Reading can already give true. It is
    // false after a failure, and when only the close can end the body.
    bool keeps;
};

HttpReplyReader read(const Case& c) {
    HttpReplyReader reader;
    reader.reset();
    // Pieces are fed without looking at the result, so a Done or Failed reached early must hold
    // up, or turn to Failed, when more bytes follow.
    for (const std::string& bytes : c.reads) reader.take(bytes.data(), bytes.size());
    // A close means different things: it completes a body without a length, but fails a reply
    // whose head or declared body is unfinished.
    if (c.closedAfter) reader.closed();
    return reader;
}

TEST(HttpReplyReader, ReadsRepliesAsTheyArriveAndRefusesWhatItCannotCount) {
    // Declares 5 bytes: "hello" completes the reply, "hel" leaves it at 3 and Reading, and one
    // byte more makes it fail.
    const std::string okHead = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";
    // The split cases cut inside the blank line and between single letters, so the reader must
    // carry its position in the head from one take() to the next. "content-length:1" also shows
    // that field names match in any letter case and need no space after the colon.
    const Case cases[] = {
        {"whole in one read", {okHead + "hello"}, false, State::Done, 200, 5, true},
        {"head and body apart", {okHead, "hel", "lo"}, false, State::Done, 200, 5, true},
        {"blank line split over reads",
         {"HTTP/1.1 200 OK\r\nContent-Length: 2\r", "\n\r", "\nab"}, false, State::Done, 200, 2,
         true},
        {"byte by byte", {"H", "TTP/1.1 200 OK\r\n", "content-length:1\r\n", "\r", "\n", "x"},
         false, State::Done, 200, 1, true},
        {"body still coming", {okHead + "hel"}, false, State::Reading, 200, 3, true},
        {"closed before the body ends", {okHead + "hel"}, true, State::Failed, 200, 3, false},
        {"closed within the head", {"HTTP/1.1 200 OK\r\n"}, true, State::Failed, 0, 0, false},
        {"a byte past the declared body", {okHead + "hello!"}, false, State::Failed, 200, 6,
         false},
        {"empty body", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, false, State::Done, 200,
         0, true},
        {"no length: the body runs to the close",
         {"HTTP/1.1 200 OK\r\n\r\nab", "cd"}, true, State::Done, 200, 4, false},
        {"no length and not yet closed", {"HTTP/1.1 200 OK\r\n\r\nab"}, false, State::Reading,
         200, 2, false},
        {"chunked is reported, not read",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"}, false,
         State::Failed, 200, 0, false},
        {"the server closes after the reply",
         {"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok"}, false,
         State::Done, 200, 2, false},
        {"HTTP/1.0 closes unless kept",
         {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"}, false, State::Done, 200, 2, false},
        {"HTTP/1.0 kept", {"HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok"},
         false, State::Done, 200, 2, true},
        {"a refusal is read whole",
         {"HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\n"
          "Content-Length: 0\r\n\r\n"},
         false, State::Done, 431, 0, false},
        {"no body with 204", {"HTTP/1.1 204 No Content\r\n\r\n"}, false, State::Done, 204, 0, true},
        {"not HTTP", {"SSH-2.0-x\r\n\r\n"}, false, State::Failed, 0, 0, false},
        {"status not three digits", {"HTTP/1.1 20 OK\r\n\r\n"}, false, State::Failed, 0, 0, false},
        {"length not a number", {"HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello"}, false,
         State::Failed, 200, 0, false},
        {"two lengths that differ",
         {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab"}, false,
         State::Failed, 200, 0, false},
        {"a field without a colon", {"HTTP/1.1 200 OK\r\nbroken\r\n\r\n"}, false, State::Failed,
         200, 0, false},
        {"an interim reply is not asked for", {"HTTP/1.1 100 Continue\r\n\r\n"}, false,
         State::Failed, 100, 0, false},
    };
    for (const Case& c : cases) {
        const HttpReplyReader reader = read(c);
        // The case's text is printed on a mismatch, since the loop gives no other hint which row
        // failed.
        EXPECT_EQ(reader.state(), c.state) << c.what;
        EXPECT_EQ(reader.status(), c.status) << c.what;
        EXPECT_EQ(reader.bodySize(), c.bodySize) << c.what;
        EXPECT_EQ(reader.keepsConnection(), c.keeps) << c.what;
    }
}

TEST(HttpReplyReader, HeadIsCappedWithoutItsBlankLine) {
    HttpReplyReader reader;
    reader.reset();
    const std::string line = "HTTP/1.1 200 OK\r\n";
    // Each field is 10 + 1000 + 2 = 1012 bytes and is well formed, so only the size of the head
    // can be the reason for refusing it.
    const std::string field = "X-Filler: " + std::string(1000, 'a') + "\r\n";
    State state = reader.take(line.data(), line.size());
    // Twice the limit is the end of the loop's patience: a reader that never refused would leave
    // it still in Reading, and the check below would fail.
    for (size_t sent = line.size(); state == State::Reading && sent < 2 * HttpReplyReader::kMaxHeadBytes;
         sent += field.size()) {
        state = reader.take(field.data(), field.size());
    }
    EXPECT_EQ(state, State::Failed);
}

TEST(HttpReplyReader, ResetReadsTheNextReplyOnTheSameConnection) {
    HttpReplyReader reader;
    const std::string first = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none";
    const std::string second = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
    reader.reset();
    ASSERT_EQ(reader.take(first.data(), first.size()), State::Done);
    // A finished reply does not stay Done when another byte comes.
    EXPECT_EQ(reader.take("x", 1), State::Failed) << "nothing may follow the reply asked for";
    // Brings the reader back from Failed. The second reply differs in status and length, so
    // anything left from the first would show.
    reader.reset();
    ASSERT_EQ(reader.take(second.data(), second.size()), State::Done);
    EXPECT_EQ(reader.status(), 500);
    EXPECT_EQ(reader.bodySize(), 0u);
}

}  // namespace
