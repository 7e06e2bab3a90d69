/*
 * Builds the text of an HTTP/1.1 reply head in two pieces: a start fixed by status, content type
 * and connection keeping, and an end with the body's length and the blank line. replyHead() writes
 * both each time, while ReplyHeads::make() reuses its stored start as long as those three stay the
 * same. This works because the length is the last field.
 */
#include "service/HttpReplyHead.h"

#include <charconv>
#include <ostream>  // before the status names, which print themselves

#include <boost/beast/http/status.hpp>

namespace sim {

bool takesNoBody(int status) {
    return status / 100 == 1 || status == 204 || status == 304;
}

namespace {

template <typename Number>
void appendNumber(std::string& out, Number value) {
    // A 64-bit number takes at most 20 characters, so the conversion can't run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

// Everything before the length's digits.
void appendStart(int status, const std::string& contentType, bool keepAlive, std::string& head) {
    namespace http = boost::beast::http;
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    head.reserve(head.size() + 96 + reason.size() + contentType.size());
    head.append("HTTP/1.1 ");
    appendNumber(head, status);
    head.push_back(' ');
    head.append(reason.data(), reason.size());
    head.append("\r\nContent-Type: ").append(contentType);
    if (!keepAlive) head.append("\r\nConnection: close");
    head.append("\r\nContent-Length: ");
}

void appendEnd(size_t bodyBytes, std::string& head) {
    appendNumber(head, bodyBytes);
    head.append("\r\n\r\n");
}

}  // namespace

void replyHead(int status, const std::string& contentType, size_t bodyBytes, bool keepAlive,
               std::string& head) {
    head.clear();
    appendStart(status, contentType, keepAlive, head);
    appendEnd(bodyBytes, head);
}

const std::string& ReplyHeads::make(int status, const std::string& contentType, size_t bodyBytes,
                                    bool keepAlive) {
    if (startBytes_ == 0 || status != status_ || keepAlive != keepAlive_ ||
        contentType != contentType_) {
        head_.clear();
        appendStart(status, contentType, keepAlive, head_);
        startBytes_ = head_.size();
        status_ = status;
        keepAlive_ = keepAlive;
        contentType_ = contentType;
    } else {
        // Cuts off the old length and blank line: with an 80-byte start, a head of 85 bytes for
        // length 7 becomes 88 for length 1234.
        head_.resize(startBytes_);
    }
    appendEnd(bodyBytes, head_);
    // The next call overwrites this string, so it must be sent before then.
    return head_;
}

}  // namespace sim
