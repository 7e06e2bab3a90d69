/*
 * Compares the verdict of ServiceAddress::isTrusted with a table of addresses and prints the
 * address on a mismatch.
 */
#include <gtest/gtest.h>

#include "net/ServiceAddress.h"

namespace {

TEST(ServiceAddress, OnlyHttpsOrLoopbackHttpIsTrusted) {
    struct Case {
        const char* url;
        bool trusted;
    } cases[] = {
        {"https://service.example.vn:443/service/", true},
        {"HTTPS://Service.Example.vn/service/", true},
        {"https://[2001:db8::1]:8443/service/", true},
        {"http://127.0.0.1:8080/service/", true},
        {"http://127.1.2.3/media", true},
        {"http://localhost:9000/service/", true},
        {"http://[::1]:9000/", true},
        {"http://service.example.vn/service/", false},
        {"http://127.0.0.1.evil.example/service/", false},
        {"http://127.0.0.1@evil.example/service/", false},
        {"https://user:pw@host.example/", false},
        {"http://localhost.evil.example/", false},
        {"http://1270.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///service/", false},
        {"https://host.example/ service/", false},
        {"https://host.example/\nservice/", false},
        {"/media", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceAddress::isTrusted(c.url), c.trusted) << c.url;
    }
}

}  // namespace
