// The FTP client against the pyftpdlib test server on 127.0.0.1: listings, uploads, the
// server's refusals, cancelling, and what the encryption policy lets through.

#include "Platform/Net/FtpClient.h"

#include "Support/Net/FtpFixture.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using Platform::FtpAccount;
using Platform::FtpClient;
using Platform::FtpEncryption;
using Platform::FtpResult;
using TestSupport::FtpFixture;
using namespace std::chrono_literals;

FtpAccount Account(FtpEncryption encryption, std::string password = FtpFixture::kPassword)
{
    return {FtpFixture::kUser, std::move(password), encryption};
}

Platform::NetSettings Trusting(const std::filesystem::path& authority)
{
    Platform::NetSettings settings;
    settings.extraCaFile = authority.string();
    return settings;
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Logged(const FtpFixture& server, const std::string& command)
{
    const auto commands = server.commands();
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& line) { return line.rfind(command, 0) == 0; });
}

class FtpClientServerTest : public ::testing::Test {
protected:
    FtpResult Wait(const std::function<void(FtpClient::Completion)>& start)
    {
        std::optional<FtpResult> result;
        start([&](const FtpResult& r) { result = r; });
        EXPECT_TRUE(TestSupport::PumpUntil(
            clock_, [&] { return result.has_value(); }, 30s));
        return result.value_or(FtpResult{});
    }
    FtpResult List(FtpClient& client, const std::string& url, const FtpAccount& account)
    {
        return Wait([&](FtpClient::Completion done) { client.list(url, account, std::move(done)); });
    }
    FtpResult Upload(FtpClient& client, const std::filesystem::path& file, const std::string& url,
                     const FtpAccount& account, FtpClient::Progress progress = {})
    {
        return Wait([&](FtpClient::Completion done) {
            client.upload(file, url, account, std::move(done), std::move(progress));
        });
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder local_;
};

TEST_F(FtpClientServerTest, ListingsAndUploadsOnAPlainServer)
{
    FtpFixture server;
    ASSERT_TRUE(server.running());
    std::filesystem::create_directories(server.home() / "takes");
    std::ofstream(server.home() / "takes" / "first.wav") << "riff";
    FtpClient client({});
    const FtpAccount plain = Account(FtpEncryption::PlainAllowed);

    const FtpResult listing = List(client, server.url("/takes/"), plain);
    ASSERT_TRUE(listing.succeeded()) << listing.error;
    EXPECT_EQ(listing.names, std::vector<std::string>{"first.wav"});

    struct Failure {
        const char* name;
        std::string url;
        FtpAccount account;
    };
    const Failure failures[] = {
        {"a wrong password", server.url("/takes/"), Account(FtpEncryption::PlainAllowed, "wrong")},
        {"a missing path", server.url("/nowhere/"), plain},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        const FtpResult result = List(client, f.url, f.account);
        EXPECT_EQ(result.outcome, FtpResult::Outcome::Failed);
        EXPECT_NE(result.error.find("the server said"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("wrong"), std::string::npos) << "a password in " << result.error;
    }

    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + (i >> 9));
    std::ofstream(local_ / "take.wav", std::ios::binary) << bytes;
    std::vector<std::uint64_t> sent;
    const FtpResult upload = Upload(client, local_ / "take.wav", server.url("/takes/take.wav"), plain,
                                    [&](std::uint64_t s, std::uint64_t) { sent.push_back(s); });
    ASSERT_TRUE(upload.succeeded()) << upload.error;
    EXPECT_TRUE(ReadAll(server.home() / "takes" / "take.wav") == bytes);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
    EXPECT_EQ(sent.back(), bytes.size());

    std::ofstream(local_ / "empty.txt").close();
    int progressCalls = 0;
    const FtpResult empty = Upload(client, local_ / "empty.txt", server.url("/takes/empty.txt"), plain,
                                   [&](std::uint64_t, std::uint64_t) { ++progressCalls; });
    EXPECT_TRUE(empty.succeeded()) << empty.error;
    EXPECT_TRUE(std::filesystem::exists(server.home() / "takes" / "empty.txt"));
    EXPECT_EQ(progressCalls, 0);
}

TEST_F(FtpClientServerTest, OtherSchemesAndBadAddressesAreRefusedWithoutTouchingTheNetwork)
{
    FtpFixture server;
    ASSERT_TRUE(server.running());
    std::ofstream(local_ / "a.txt") << "a";
    FtpClient client({});
    const std::string port = std::to_string(server.port());
    for (const std::string& url :
         std::vector<std::string>{"file:///etc/passwd", "http://127.0.0.1:" + port + "/", "ftp://", "not a url"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(List(client, url, Account(FtpEncryption::PlainAllowed)).outcome, FtpResult::Outcome::Failed);
        const FtpResult upload = Upload(client, local_ / "a.txt", url, Account(FtpEncryption::PlainAllowed));
        EXPECT_EQ(upload.outcome, FtpResult::Outcome::Failed);
        EXPECT_FALSE(upload.error.empty());
    }
    EXPECT_TRUE(server.commands().empty());
}

TEST_F(FtpClientServerTest, ARefusedStoreFailsWithTheServersReply)
{
    FtpFixture server(FtpFixture::Mode::RejectStor);
    ASSERT_TRUE(server.running());
    std::ofstream(local_ / "take.wav") << "riff";
    FtpClient client({});
    const FtpResult result =
        Upload(client, local_ / "take.wav", server.url("/take.wav"), Account(FtpEncryption::PlainAllowed));
    EXPECT_EQ(result.outcome, FtpResult::Outcome::Failed);
    EXPECT_NE(result.error.find("552"), std::string::npos) << result.error;
    EXPECT_FALSE(std::filesystem::exists(server.home() / "take.wav"));
}

TEST_F(FtpClientServerTest, ACancelledUploadCallsNothingBack)
{
    FtpFixture server(FtpFixture::Mode::Throttle);
    ASSERT_TRUE(server.running());
    std::ofstream(local_ / "big.bin", std::ios::binary) << std::string(8 * 1024 * 1024, 'b');
    FtpClient client({});
    int calls = 0;
    bool cancelled = false;
    Platform::TransferId id = 0;
    id = client.upload(
        local_ / "big.bin", server.url("/big.bin"), Account(FtpEncryption::PlainAllowed),
        [&](const FtpResult&) { ++calls; },
        [&](std::uint64_t, std::uint64_t) {
            if (cancelled)
                ++calls;
            client.cancel(id);
            cancelled = true;
        });
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return cancelled; }));
    TestSupport::PumpFor(clock_, 500ms);
    EXPECT_EQ(calls, 0);
}

TEST_F(FtpClientServerTest, WithoutTlsOnOfferNothingIsSentUnlessPlainIsAllowed)
{
    FtpFixture server;
    ASSERT_TRUE(server.running());
    FtpClient client({});
    const FtpResult required = List(client, server.url("/"), Account(FtpEncryption::Required));
    EXPECT_EQ(required.outcome, FtpResult::Outcome::NotOffered) << required.error;
    EXPECT_FALSE(Logged(server, "PASS"));
    EXPECT_FALSE(Logged(server, "USER"));

    const FtpResult plain = List(client, server.url("/"), Account(FtpEncryption::PlainAllowed));
    EXPECT_TRUE(plain.succeeded()) << plain.error;
}

TEST_F(FtpClientServerTest, TlsServersAreTrustedOnlyThroughTheirAuthority)
{
    const auto& certificates = TestSupport::TestCertificates::Get();
    ASSERT_TRUE(certificates.made);
    for (const auto mode : {FtpFixture::Mode::Tls, FtpFixture::Mode::ImplicitTls}) {
        FtpFixture server(mode);
        ASSERT_TRUE(server.running());
        SCOPED_TRACE(server.url("/"));
        std::ofstream(local_ / "take.wav") << "riff";

        FtpClient trusting(Trusting(certificates.authority));
        const FtpResult upload =
            Upload(trusting, local_ / "take.wav", server.url("/take.wav"), Account(FtpEncryption::Required));
        EXPECT_TRUE(upload.succeeded()) << upload.error;
        EXPECT_EQ(ReadAll(server.home() / "take.wav"), "riff");
        if (mode == FtpFixture::Mode::Tls) {
            EXPECT_TRUE(Logged(server, "AUTH TLS"));
        }

        for (const auto encryption : {FtpEncryption::Required, FtpEncryption::PlainAllowed}) {
            FtpClient other(Trusting(certificates.otherAuthority));
            const FtpResult refused = List(other, server.url("/"), Account(encryption));
            EXPECT_EQ(refused.outcome, FtpResult::Outcome::Failed) << refused.error;
        }
        const auto commands = server.commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "PASS"), 1) << "only the trusting client logged in";
    }
}

} // namespace
