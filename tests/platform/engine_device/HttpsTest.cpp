#include <gtest/gtest.h>

#include "HttpClientFixture.h"
#include "LocalHttpServer.h"
#include "TestCertificate.h"
#include "support/ScratchFolder.h"

using engine::network::HttpClient;

class HttpsTest : public HttpClientFixture {};

TEST_F(HttpsTest, CertificatesAndHostNamesAreVerified) {
    struct Case {
        const char* name;
        std::string subjectAltName;
        bool trustIt;
        bool succeed;
    };
    const std::vector<Case> cases = {
        {"trusted certificate for this host", "IP:127.0.0.1", true, true},
        {"certificate nobody vouches for", "IP:127.0.0.1", false, false},
        {"trusted certificate for another host", "DNS:elsewhere.test", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchFolder folder;
        TestCertificate cert(folder.path() + "/", c.subjectAltName);
        const test_http::TestServer::Tls tls{cert.certificatePath(), cert.keyPath()};
        LocalHttpServer server(&tls);
        HttpClient::getInstance()->setCaFile(c.trustIt ? cert.certificatePath() : "");
        deliveries_.clear();
        send(server.url("/echo?i=7"), "tls", 20);
        ASSERT_TRUE(deliveredCount(1));
        EXPECT_EQ(deliveries_[0].succeed, c.succeed) << deliveries_[0].error;
        EXPECT_EQ(deliveries_[0].body, c.succeed ? "7" : "");
        HttpClient::getInstance()->shutdown();  // no connection carries over to the next case
    }
}
