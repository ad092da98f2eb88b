#pragma once
// Certificates for the loopback servers, made with the openssl command the first time a
// test asks: a test authority, a server certificate it signed for 127.0.0.1 and localhost,
// and another authority that signed nothing the servers show.

#include <filesystem>

namespace TestSupport {

struct TestCertificates {
    std::filesystem::path authority;      // the test authority's certificate
    std::filesystem::path otherAuthority; // an authority the servers are not signed by
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;
    std::filesystem::path folder; // removed when the test program ends
    bool made = false;

    static const TestCertificates& Get();
};

} // namespace TestSupport
