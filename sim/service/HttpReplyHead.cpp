#include "service/HttpReplyHead.h"

#include <ostream>  // before the status names, which print themselves

#include <boost/beast/http/status.hpp>

namespace sim {

bool takesNoBody(int status) {
    return status / 100 == 1 || status == 204 || status == 304;
}

std::string replyHead(int status, const std::string& contentType, size_t bodyBytes,
                      bool keepAlive) {
    namespace http = boost::beast::http;
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    std::string head;
    head.reserve(96 + reason.size() + contentType.size());
    head.append("HTTP/1.1 ").append(std::to_string(status)).append(" ");
    head.append(reason.data(), reason.size());
    head.append("\r\nContent-Type: ").append(contentType);
    if (!keepAlive) head.append("\r\nConnection: close");
    head.append("\r\nContent-Length: ").append(std::to_string(bodyBytes));
    head.append("\r\n\r\n");
    return head;
}

}  // namespace sim
