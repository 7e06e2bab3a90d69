#pragma once

#include <cstddef>
#include <string>

namespace sim {

// Whether a reply of `status` may carry no body (1xx, 204, 304).
bool takesNoBody(int status);

// An HTTP/1.1 reply's status line and header fields, up to the blank line before the body:
// its content type, "Connection: close" unless the connection is kept, and its length. Written
// over what `head` held, in the capacity it has: a connection keeps one for all its replies.
void replyHead(int status, const std::string& contentType, size_t bodyBytes, bool keepAlive,
               std::string& head);

}  // namespace sim
