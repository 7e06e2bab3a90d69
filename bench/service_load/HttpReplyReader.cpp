/*
 * Parses one HTTP reply incrementally and works out whether its connection can be used again.
 * take() gathers bytes in head_ until the blank line, readHead() then sets the status, the body
 * length and the keep-alive flag, and from there takeBody() only counts. A reply ends in Done or
 * Failed and stays there until reset(), except that surplus bytes turn Done into Failed. The owner
 * must pass on the peer's close through closed(), since a body without a declared length ends no
 * other way.
 */
#include "HttpReplyReader.h"

#include <algorithm>
#include <boost/beast/core/string.hpp>
#include <string_view>

namespace bench {

namespace {

constexpr size_t kMaxBodyLength = size_t{1} << 40;

// Beast's comparison folds ASCII alone, as header names and the tokens looked for are: no call
// into the C library's locale per byte.
bool equalsIgnoringCase(std::string_view text, std::string_view other) {
    return boost::beast::iequals({text.data(), text.size()}, {other.data(), other.size()});
}

bool containsIgnoringCase(std::string_view text, std::string_view token) {
    if (token.size() > text.size()) return false;
    for (size_t at = 0; at + token.size() <= text.size(); ++at) {
        if (equalsIgnoringCase(text.substr(at, token.size()), token)) return true;
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void HttpReplyReader::reset() {
    state_ = State::Reading;
    head_.clear();
    inBody_ = false;
    toClose_ = false;
    keepAlive_ = false;
    status_ = 0;
    bodyLength_ = 0;
    bodyRead_ = 0;
}

// Also clears keepAlive_, so a connection whose stream can no longer be followed is not offered
// for another request.
HttpReplyReader::State HttpReplyReader::fail() {
    keepAlive_ = false;
    return state_ = State::Failed;
}

HttpReplyReader::State HttpReplyReader::take(const char* data, size_t size) {
    if (state_ != State::Reading) return size == 0 ? state_ : fail();  // bytes past the reply
    if (inBody_) return takeBody(size);
    const size_t before = head_.size();
    head_.append(data, std::min(size, kMaxHeadBytes - before));
    // The blank line may be split between two reads, so the search steps back three bytes: if
    // "\r\n\r" ended the last read, this one needs only "\n".
    const size_t end = head_.find("\r\n\r\n", before < 3 ? 0 : before - 3);
    if (end == std::string::npos) return head_.size() == kMaxHeadBytes ? fail() : state_;
    const size_t headBytes = end + 4;
    // Whatever came after the head's blank line is the body's beginning.
    const size_t bodyHere = before + size - headBytes;
    // Cuts off body bytes that came along, as readHead() takes the end of head_ for the blank
    // line. The body count comes from the sizes instead: 120 bytes read at once with a head of 100
    // leave 20 for the body.
    head_.resize(headBytes);
    if (!readHead()) return fail();
    inBody_ = true;
    return takeBody(bodyHere);
}

HttpReplyReader::State HttpReplyReader::takeBody(size_t size) {
    bodyRead_ += size;
    if (toClose_) return state_;
    if (bodyRead_ > bodyLength_) return fail();
    if (bodyRead_ == bodyLength_) state_ = State::Done;
    return state_;
}

// A reply already Done stays Done, but its connection can no longer be reused.
HttpReplyReader::State HttpReplyReader::closed() {
    keepAlive_ = false;
    if (state_ != State::Reading) return state_;
    if (inBody_ && toClose_) return state_ = State::Done;
    return fail();
}

bool HttpReplyReader::readHead() {
    // "HTTP/1.x SSS" and then a blank and a reason, or the line's end.
    const std::string& h = head_;
    // 13 characters reach just past the status code: "HTTP/1.1 200" is 12, and h[12] must be the
    // blank or the carriage return after it.
    if (h.size() < 13 || h.compare(0, 7, "HTTP/1.") != 0 || !isDigit(h[7]) || h[8] != ' ' ||
        !isDigit(h[9]) || !isDigit(h[10]) || !isDigit(h[11]) || (h[12] != ' ' && h[12] != '\r')) {
        return false;
    }
    keepAlive_ = h[7] != '0';  // HTTP/1.1 keeps its connection unless it says otherwise
    status_ = (h[9] - '0') * 100 + (h[10] - '0') * 10 + (h[11] - '0');
    if (status_ < 200) return false;  // no interim reply is asked for
    bool lengthSeen = false;
    size_t at = h.find("\r\n") + 2;
    // Stops at the final blank line; a head with no fields skips the loop.
    while (at < h.size() - 2) {
        const size_t lineEnd = h.find("\r\n", at);
        const size_t colon = h.find(':', at);
        if (colon == std::string::npos || colon > lineEnd || colon == at) return false;
        size_t valueAt = colon + 1;
        while (valueAt < lineEnd && (h[valueAt] == ' ' || h[valueAt] == '\t')) ++valueAt;
        size_t valueEnd = lineEnd;
        while (valueEnd > valueAt && (h[valueEnd - 1] == ' ' || h[valueEnd - 1] == '\t')) --valueEnd;
        const std::string_view value(h.data() + valueAt, valueEnd - valueAt);
        const std::string_view name(h.data() + at, colon - at);
        if (equalsIgnoringCase(name, "content-length")) {
            // At most 13 digits, so the sum below cannot overflow 64 bits before it is compared
            // with kMaxBodyLength.
            if (value.empty() || value.size() > 13) return false;
            size_t length = 0;
            for (char c : value) {
                if (!isDigit(c)) return false;
                length = length * 10 + static_cast<size_t>(c - '0');
            }
            // A repeated Content-Length is accepted only when it gives the same number.
            if (length > kMaxBodyLength || (lengthSeen && length != bodyLength_)) return false;
            lengthSeen = true;
            bodyLength_ = length;
        } else if (equalsIgnoringCase(name, "transfer-encoding")) {
            return false;  // a chunked body is not read here
        } else if (equalsIgnoringCase(name, "connection")) {
            if (containsIgnoringCase(value, "close")) {
                keepAlive_ = false;
            } else if (containsIgnoringCase(value, "keep-alive")) {
                keepAlive_ = true;
            }
        }
        at = lineEnd + 2;
    }
    // These statuses never carry a body, whatever length the head declares, so the reply is
    // complete at its blank line.
    if (status_ == 204 || status_ == 304) {
        bodyLength_ = 0;
    } else if (!lengthSeen) {
        toClose_ = true;
        keepAlive_ = false;
    }
    return true;
}

}  // namespace bench
