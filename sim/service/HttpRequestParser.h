#pragma once

#include <boost/beast/http/basic_parser.hpp>
#include <cstddef>
#include <cstdint>

#include "service/HttpServer.h"

namespace sim {

// Reads one request straight into an `HttpRequest` as its parts arrive: the path decoded and
// the query split when the request line is whole, each header field lower-cased into the map
// (the first of each name), the body appended. Nothing is kept between requests and no general
// message is built and then converted, so a small request costs only its own strings. The
// header's limits (its bytes, its body's size) are the parser's own, set on it as on any
// basic_parser; the fields are counted for the caller's cap on their number.
class HttpRequestParser : public boost::beast::http::basic_parser<true> {
public:
    HttpRequest& request() { return request_; }
    // Every field received, repeated names too.
    size_t fieldCount() const { return fields_; }
    // As HTTP/1.1 keeps a connection: by the request's version and its first "Connection" field.
    bool keepAlive() const;

private:
    using string_view = boost::beast::string_view;
    using error_code = boost::beast::error_code;

    void on_request_impl(boost::beast::http::verb method, string_view methodText,
                         string_view target, int version, error_code& ec) override;
    void on_response_impl(int, string_view, int, error_code&) override {}
    void on_field_impl(boost::beast::http::field name, string_view nameText, string_view value,
                       error_code& ec) override;
    void on_header_impl(error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>& contentLength,
                           error_code& ec) override;
    size_t on_body_impl(string_view body, error_code& ec) override;
    void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
    size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code& ec) override;
    void on_finish_impl(error_code&) override {}

    HttpRequest request_;
    size_t fields_ = 0;
    int version_ = 11;
};

}  // namespace sim
