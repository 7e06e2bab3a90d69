/*
 * Fills an HttpRequest from the callbacks that basic_parser makes as bytes arrive: first the
 * request line, then the header fields, then the body in one or more pieces. Text is split at its
 * separators before it is decoded, so an escaped separator stays part of its name, value or path.
 * keepAlive() looks at the stored headers, so it has to be asked after the header is read and
 * before the request is moved out.
 */
#include "service/HttpRequestParser.h"

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <algorithm>
#include <string_view>

#include "service/LowerAscii.h"

namespace sim {

namespace http = boost::beast::http;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" decoded, and with `plusIsBlank` "+" too; a "%" without two hex digits stays as it is.
std::string decode(std::string_view text, bool plusIsBlank) {
    // Most texts have nothing to decode: copied whole rather than byte by byte.
    if (std::none_of(text.begin(), text.end(),
                     [plusIsBlank](char c) { return c == '%' || (plusIsBlank && c == '+'); })) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text: in "a%4" the sign is at 1, and 1 + 2 is not below
        // 3, so it is copied as it is.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Skipping the digits means one pass of decoding: "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsBlank && c == '+' ? ' ' : c);
    }
    return out;
}

void parseQuery(std::string_view query, std::multimap<std::string, std::string>& out) {
    size_t at = 0;
    while (at < query.size()) {
        // The last pair has no "&" after it; capping the end at the size makes it stop there and
        // ends the loop.
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string_view pair = query.substr(at, end - at);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            // A pair without "=" is a name with an empty value: "a=1&&b" gives a with "1" and b
            // with nothing, the empty pair between them being skipped.
            out.emplace(decode(pair.substr(0, eq), true), eq == std::string::npos
                                                              ? std::string()
                                                              : decode(pair.substr(eq + 1), true));
        }
        at = end + 1;
    }
}

}  // namespace

bool HttpRequestParser::keepAlive() const {
    const auto connection = request_.headers.find("connection");
    // Before HTTP/1.1 (version 11) a connection closes unless the client asks to keep it; from
    // then on it stays open unless the client says "close", which may be one token among several.
    if (version_ < 11) {
        return connection != request_.headers.end() &&
               http::token_list{connection->second}.exists("keep-alive");
    }
    return connection == request_.headers.end() ||
           !http::token_list{connection->second}.exists("close");
}

void HttpRequestParser::on_request_impl(http::verb, string_view methodText, string_view target,
                                        int version, error_code&) {
    version_ = version;
    request_.method.assign(methodText.data(), methodText.size());
    const std::string_view whole(target.data(), target.size());
    const size_t question = whole.find('?');
    // A "+" stands for itself in the path and becomes a blank only in the query.
    request_.path = decode(whole.substr(0, question), false);
    if (question != std::string_view::npos) parseQuery(whole.substr(question + 1), request_.query);
}

void HttpRequestParser::on_field_impl(http::field, string_view nameText, string_view value,
                                      error_code&) {
    ++fields_;
    request_.headers.emplace(lowerAscii({nameText.data(), nameText.size()}),
                             std::string(value.data(), value.size()));
}

void HttpRequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& contentLength,
                                          error_code& ec) {
    if (!contentLength) return;
    // Reserving more than max_size() would throw; the error code ends the parse instead.
    if (*contentLength > request_.body.max_size()) {
        ec = http::error::buffer_overflow;
        return;
    }
    request_.body.reserve(static_cast<size_t>(*contentLength));
}

size_t HttpRequestParser::on_body_impl(string_view body, error_code& ec) {
    // Compared by subtraction, since the sum of the two sizes could wrap round.
    if (body.size() > request_.body.max_size() - request_.body.size()) {
        ec = http::error::buffer_overflow;
        return 0;
    }
    request_.body.append(body.data(), body.size());
    return body.size();
}

size_t HttpRequestParser::on_chunk_body_impl(std::uint64_t, string_view body, error_code& ec) {
    return on_body_impl(body, ec);
}

}  // namespace sim
