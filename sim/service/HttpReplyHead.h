#pragma once

#include <cstddef>
#include <string>

namespace sim {

// Whether a reply of `status` may carry no body (1xx, 204, 304).
bool takesNoBody(int status);

// An HTTP/1.1 reply's status line and header fields, up to the blank line before the body:
// its content type, "Connection: close" unless the connection is kept, and its length. Written
// over what `head` held, in the capacity it has.
void replyHead(int status, const std::string& contentType, size_t bodyBytes, bool keepAlive,
               std::string& head);

// One connection's reply heads, each as replyHead() writes it. A connection answers call after
// call with the same status, type and keeping: the head's start up to the length is kept from
// the last reply while those stay the same, so that a reply writes only its length.
class ReplyHeads {
public:
    const std::string& make(int status, const std::string& contentType, size_t bodyBytes,
                            bool keepAlive);

private:
    std::string head_;
    size_t startBytes_ = 0;  // of `head_`, up to its length's digits; 0 before the first
    int status_ = 0;
    std::string contentType_;
    bool keepAlive_ = false;
};

}  // namespace sim
