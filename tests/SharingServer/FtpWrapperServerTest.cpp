// The FTP wrapper against the pyftpdlib test server: uploads with their progress, the
// server's refusal at the end of a file, anonymous logins and listings.

#include "MTK/FTP/FtpWrapper.h"

#include "Support/Net/FtpFixture.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using TestSupport::FtpFixture;

// The optionals keep "no answer yet" apart from "answered no"; the waits below end on has_value(),
// whatever the answer was.
struct Recorder final : FtpWrapperDelegate {
    void ftpComplete(bool succeeded) override { uploaded = succeeded; }
    void getDataComplete(bool succeeded) override { listed = succeeded; }
    void progressUpdate(float fraction) override { fractions.push_back(fraction); }
    void plainOnlyServer() override { plainOnly = true; }
    std::optional<bool> uploaded, listed;
    bool plainOnly = false;
    std::vector<float> fractions;
};

// A missing file reads as empty too, which is why the empty upload is checked with exists() and
// file_size() instead.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Server(const FtpFixture& fixture) { return "127.0.0.1:" + std::to_string(fixture.port()); }

class FtpWrapperServerTest : public ::testing::Test {
protected:
    // The i / 7 term keeps neighbouring blocks of 256 bytes from being equal, so a lost or swapped
    // block shows: byte 0 is 0, while byte 256 is 36. The stream is closed before the path is
    // returned.
    std::filesystem::path localFile(const std::string& name, std::size_t size)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
        std::ofstream(local_ / name, std::ios::binary) << bytes;
        return local_ / name;
    }
    // True means that an answer came, not that the upload succeeded; that is in
    // recorder_.uploaded. It must be reset before another upload, or the old answer ends the wait
    // at once. False means a refused start or no answer in time.
    bool upload(FtpWrapper& wrapper, const std::filesystem::path& file, const FtpFixture& server)
    {
        if (!wrapper.uploadFile(file, Server(server), "/"))
            return false;
        return TestSupport::PumpUntil(clock_, [&] { return recorder_.uploaded.has_value(); });
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder local_;
    Recorder recorder_;
};

TEST_F(FtpWrapperServerTest, UploadsArriveWholeWithProgressToTheLastBuffer)
{
    FtpFixture server;
    ASSERT_TRUE(server.running());
    FtpWrapper wrapper({}, &recorder_);
    wrapper.setAccount(FtpFixture::kUser, FtpFixture::kPassword, true);

    // 307,217 bytes, an odd number, so with a buffer of even size the last one is partly filled
    // and the progress has to count its real length.
    const auto mix = localFile("Song mix.wav", 300 * 1024 + 17);
    ASSERT_TRUE(upload(wrapper, mix, server));
    EXPECT_EQ(recorder_.uploaded, true) << wrapper.streamError();
    EXPECT_EQ(ReadAll(server.home() / "Song mix.wav"), ReadAll(mix));
    ASSERT_FALSE(recorder_.fractions.empty());
    // Equal neighbours pass, a step backwards does not.
    EXPECT_TRUE(std::is_sorted(recorder_.fractions.begin(), recorder_.fractions.end()));
    EXPECT_GT(recorder_.fractions.front(), 0.0f);
    EXPECT_FLOAT_EQ(recorder_.fractions.back(), 1.0f);

    // Assigning a fresh value keeps the object where it is, so the pointer held by the wrapper
    // stays good.
    recorder_ = {};
    const auto empty = localFile("empty.wav", 0);
    ASSERT_TRUE(upload(wrapper, empty, server));
    EXPECT_EQ(recorder_.uploaded, true) << wrapper.streamError();
    EXPECT_TRUE(std::filesystem::exists(server.home() / "empty.wav"));
    EXPECT_EQ(std::filesystem::file_size(server.home() / "empty.wav"), 0u);
    // With no bytes to send there is no share to report, yet the upload has to end in success.
    EXPECT_TRUE(recorder_.fractions.empty());
}

TEST_F(FtpWrapperServerTest, OnlyTheServersFinalYesCountsAsSuccess)
{
    // This server takes the data and refuses at the end, so having sent every byte must not be
    // reported as success.
    FtpFixture server(FtpFixture::Mode::RejectStor);
    ASSERT_TRUE(server.running());
    FtpWrapper wrapper({}, &recorder_);
    wrapper.setAccount(FtpFixture::kUser, FtpFixture::kPassword, true);
    // The helper returns true here although the upload fails: the refusal is the answer it waited
    // for.
    ASSERT_TRUE(upload(wrapper, localFile("mix.wav", 4096), server));
    EXPECT_EQ(recorder_.uploaded, false);
    EXPECT_NE(wrapper.streamError().find("552"), std::string::npos) << wrapper.streamError();

    // Without a user name no account is sent: the server sees an anonymous login.
    recorder_ = {};
    // A password is passed along with the empty name on purpose; it must not turn the login into
    // one with an account.
    wrapper.setAccount("", FtpFixture::kPassword, true);
    ASSERT_TRUE(upload(wrapper, localFile("mix.wav", 16), server));
    EXPECT_EQ(recorder_.uploaded, false);
    const auto commands = server.commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "USER anonymous"), commands.end());
}

TEST_F(FtpWrapperServerTest, BadDestinationsAreRefusedBeforeAnythingStarts)
{
    // No server runs in this test: both calls have to return false by themselves, before a
    // connection is tried.
    FtpWrapper wrapper({}, &recorder_);
    EXPECT_FALSE(wrapper.uploadFile(localFile("mix.wav", 16), "file:///tmp", "x"));
    EXPECT_EQ(wrapper.streamError(), "Invalid destination URL: file:///tmp/x.");
    EXPECT_FALSE(wrapper.getDirectoryListing("http://h", "x"));
    // Had the file address been accepted, the upload could have written to the local disk.
    EXPECT_FALSE(std::filesystem::exists("/tmp/x/mix.wav"));
}

TEST_F(FtpWrapperServerTest, ListingsNameTheEntriesAndAskBeforePlainFtp)
{
    FtpFixture server;
    ASSERT_TRUE(server.running());
    std::filesystem::create_directories(server.home() / "mixes");
    // Forty entries, "take 0.wav" to "take 39.wav", against an exact count below: a name split
    // between two pieces of data, or an extra entry, would change it.
    for (int i = 0; i < 40; ++i)
        std::ofstream(server.home() / "mixes" / ("take " + std::to_string(i) + ".wav")) << i;
    FtpWrapper wrapper({}, &recorder_);

    // The last argument withholds consent to plain FTP, so the server's lack of encryption is
    // reported through plainOnlyServer().
    wrapper.setAccount(FtpFixture::kUser, FtpFixture::kPassword, false);
    ASSERT_TRUE(wrapper.getDirectoryListing(Server(server), "/mixes"));
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return recorder_.plainOnly; }));
    // The question is not a result: the listing has neither succeeded nor failed, so listed must
    // stay unset.
    EXPECT_FALSE(recorder_.listed.has_value());

    // Consent is given on the same wrapper, which has to be usable again after it stopped to ask.
    wrapper.setAccount(FtpFixture::kUser, FtpFixture::kPassword, true);
    ASSERT_TRUE(wrapper.getDirectoryListing(Server(server), "/mixes"));
    ASSERT_TRUE(TestSupport::PumpUntil(clock_, [&] { return recorder_.listed.has_value(); }));
    EXPECT_EQ(recorder_.listed, true) << wrapper.streamError();
    auto names = wrapper.directoryListing();
    ASSERT_EQ(names.size(), 40u);
    EXPECT_NE(std::find(names.begin(), names.end(), "take 39.wav"), names.end());

    // Cancelling also drops a listing that is already complete, so old names cannot be taken for a
    // new answer.
    wrapper.cancel();
    EXPECT_TRUE(wrapper.directoryListing().empty());
}

} // namespace
