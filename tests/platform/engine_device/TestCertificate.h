#pragma once

#include <string>

// A self-signed certificate and its key, made at run time and written as PEM
// files into a folder, for a local HTTPS server that a client can be told to
// trust. `subjectAltName` is the certificate's name list, "IP:127.0.0.1" or
// "DNS:elsewhere.test".
class TestCertificate {
public:
    TestCertificate(const std::string& folder, const std::string& subjectAltName);

    const std::string& certificatePath() const { return certificatePath_; }
    const std::string& keyPath() const { return keyPath_; }

private:
    std::string certificatePath_;
    std::string keyPath_;
};
