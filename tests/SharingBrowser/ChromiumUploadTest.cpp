// A real browser sends a song: Debian's headless Chromium opens the address the server
// shows, picks the file and presses START TRANSFER, while the main loop delivers the notices.
// Skips with its reason when the browser, its driver or Selenium is missing, except on CI
// (CI=true) or with TONEWELL_REQUIRE_BROWSER set, where that is a failure.

#include "libWebServerCode/Sources/WebImport.h"

#include "Support/Net/FakeNetworkInterfaces.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
// POSIX leaves it to the program to declare this; posix_spawn below passes it on, so the script
// runs with the environment of the test.
extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, which the comparison with a 3 MiB song
// then turns into a failure.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// CI must hold exactly "true", while the other variable counts as soon as it is not empty, so even
// "0" makes the browser required.
bool BrowserRequired()
{
    const char* ci = std::getenv("CI");
    const char* required = std::getenv("TONEWELL_REQUIRE_BROWSER");
    return (ci != nullptr && std::string(ci) == "true") || (required != nullptr && *required != '\0');
}

// Must be set on the server before start(): the test reads address straight afterwards, without a
// turn of the main loop in between.
struct Arrivals final : WebImportDelegate {
    void visibleWebAddress(const std::string& url) override { address = url; }
    void transferredSuccessful(const std::string& storedPath, const std::string& uploadedName) override
    {
        stored = storedPath;
        name = uploadedName;
    }
    std::string address, stored, name;
};

} // namespace

TEST(ChromiumUpload, ASongSentFromTheBrowserArrivesByteIdentical)
{
    Platform::VirtualClock clock;
    Platform::NotificationCenter notices;
    TestSupport::TempFolder folder;
    // The one interface carries the loopback address, so a browser on the same machine can open
    // the address built from it.
    TestSupport::FakeNetworkInterfaces wifi{{{{"wlan0", true, false, "127.0.0.1"}, true}}};
    fs::create_directories(folder / "resources");
    fs::copy_file(fs::path(TONEWELL_WEBIMPORT_RESOURCES) / "indexHead.html", folder / "resources/indexHead.html");
    fs::copy_file(fs::path(TONEWELL_WEBIMPORT_RESOURCES) / "indexBottom.html", folder / "resources/indexBottom.html");

    WebImportSetup setup;
    setup.webRoot = folder / "webroot";
    setup.resources = folder / "resources";
    setup.interfaces = wifi.interfaces();
    setup.port = 0;
    WebImport server(notices, setup);
    Arrivals arrivals;
    server.setDelegate(&arrivals);
    ASSERT_TRUE(server.start());

    // 3 << 20 is 3,145,728 bytes. Of each shifted product the cast keeps the low eight bits: i = 1
    // gives 2654435761 >> 13 = 324027, stored as byte 187.
    std::string song(3 << 20, '\0');
    for (std::size_t i = 0; i < song.size(); ++i)
        song[i] = static_cast<char>((i * 2654435761u) >> 13);
    const fs::path file = folder / "My Song.mp3";
    // The unnamed stream is closed at the end of this statement, so the whole song is on disk
    // before the browser opens it.
    std::ofstream(file, std::ios::binary) << song;

    const std::string script = std::string(TONEWELL_TESTS_FOLDER) + "/Support/Net/chromium_upload.py";
    std::vector<std::string> arguments = {"/usr/bin/python3", script, arrivals.address, file.string()};
    // Holds pointers into the strings of arguments, which must stay unchanged until the spawn; the
    // list has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    // WNOHANG keeps the wait from blocking: the main loop has to turn while the browser works, or
    // the server's notices would not be delivered.
    const bool exited = TestSupport::PumpUntil(
        clock, [&] { return ::waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(60));
    // The second waitpid blocks until the killed child is reaped, so no zombie outlives the test.
    if (!exited) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the browser did not finish within 60 s";
    }
    // A script ended by a signal has no exit code; -1 keeps it apart from both 0 and the 77 that
    // stands for a missing requirement.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) {
        if (BrowserRequired())
            FAIL() << "chromium, chromium-driver and python3-selenium are required here";
        GTEST_SKIP() << "chromium, chromium-driver or python3-selenium is not installed";
    }
    ASSERT_EQ(code, 0);
    // The script may exit before the notice of the stored song has been delivered, hence a second
    // wait.
    ASSERT_TRUE(TestSupport::PumpUntil(clock, [&] { return !arrivals.stored.empty(); }));
    EXPECT_EQ(arrivals.name, "My Song.mp3");
    EXPECT_EQ(fs::path(arrivals.stored).parent_path(), folder / "webroot/songs");
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(Read(arrivals.stored) == song) << "byte-identical";
}
