#pragma once

#include <string>

namespace test_http {

// One exchange with a local peer on 127.0.0.1, waited for on the calling thread (any thread)
// through the engine's own HTTP client.
struct Reply {
    long status = 0;  // 0: no answer
    std::string body;
};

// `target` is the path with its query, already encoded ("/service/user/login?username=a&").
Reply get(int port, const std::string& target);
Reply post(int port, const std::string& target, const std::string& body,
           const std::string& contentType);

// A query value percent-encoded as the device encodes it.
std::string encode(const std::string& value);

// The service's login as the device sends it: the session token, or "" when refused.
std::string sessionToken(int port, const std::string& userName, const std::string& password);

}  // namespace test_http
