// The add-song menu's Wi-Fi source on the real upload server (127.0.0.1, a free port): a song
// sent to the address the panel shows lands in Documents byte for byte and in the list at
// the panel's next folder check; cancelling the task takes the server down.

#include "Application/Sources/Player/Gui/PlayerPanelFixture.h"

#include "Application/Sources/Player/Gui/PlayerWebServer.h"
#include "Application/Sources/Player/Import/WebImportTask.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Support/Net/FakeNetworkInterfaces.h"
#include "Support/Net/PumpMainLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using PlayerTest::PanelFixture;

// Reads in binary so that the comparison covers the exact bytes. A file that cannot be opened
// gives an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// curl's status for a multipart upload of `file` as "song", named `name`; "000" when
// nothing answered.
std::string Upload(const fs::path& file, const std::string& name, const std::string& url, const fs::path& scratch)
{
    const std::string command = "curl -s -o /dev/null -w '%{http_code}' -F 'song=@" + file.string() +
                                ";filename=" + name + "' " + url + "/ > " + (scratch / "status").string();
    (void)std::system(command.c_str());
    // The shell empties the status file before curl runs, so a status from an earlier upload is
    // not read again.
    return Read(scratch / "status");
}

// The calls depend on their order: the sources are set before the button is pressed, the panel is
// shown so that its folder check runs, and the address is known only once the task has started the
// server.
TEST(PlayerWiFiImport, ASongSentToTheShownAddressLandsInTheListAndCancellingStopsTheServer)
{
    PanelFixture bench;
    // The one interface carries the loopback address, so the address the panel shows can be
    // reached from this machine without any network.
    TestSupport::FakeNetworkInterfaces wifi{{{{"wlan0", true, false, "127.0.0.1"}, true}}};
    const fs::path resources = bench.folder / "webimport";
    fs::create_directories(resources);
    std::ofstream(resources / "indexHead.html") << "<head>";
    std::ofstream(resources / "indexBottom.html") << "<bottom>";
    Platform::NotificationCenter notices;
    const auto defaults = Platform::UserDefaults::InMemory();
    PlayerWebServerSetup setup;
    setup.privateFolder = bench.folder / "private";
    setup.resources = resources;
    setup.assets = resources;
    setup.interfaces = wifi.interfaces();
    // Port 0 lets the system choose a free port, so tests running side by side do not collide; the
    // upload therefore has to use the address the task gives.
    setup.port = 0;

    auto& panel = bench.open();
    PlayerImportSources sources;
    // A gigabyte, well above the 20 MB limit under which the menu offers nothing.
    sources.freeBytes = [] { return std::uint64_t(1) << 30; };
    // The test keeps no pointer to the server, so what offerIn puts into the sources has to keep
    // it alive.
    std::make_shared<PlayerWebServer>(notices, *defaults, setup)->offerIn(sources);
    panel.setImportSources(std::move(sources));
    panel.playerVisible(true, 480);
    bench.alerts.answers = {1}; // Wi-Fi, after the phone's Cancel
    panel.addSongButton->setValue(1);
    panel.onAddSong();
    const auto* task = dynamic_cast<const WebImportTask*>(panel.task());
    ASSERT_NE(task, nullptr);
    const std::string url = task->urlToDisplay();
    // Searching backwards from index 0 can match at the start alone, so this tests the prefix and
    // leaves the port open.
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_TRUE(fs::exists(bench.folder / "private/webroot/indexHead.html")) << "the page's files are copied";

    const fs::path song = bench.folder / "upload.wav";
    PlayerTest::writeCanonicalWav(song.string(), 2, 44100);
    // The call blocks this thread until curl ends, so the server has to answer from another one.
    // The file reaches Documents once the main loop is pumped below.
    EXPECT_EQ(Upload(song, "Riff.wav", url, bench.folder.Path()), "200");
    ASSERT_TRUE(TestSupport::PumpUntil(bench.clock, [&] { return fs::exists(bench.documents / "Riff.wav"); }));
    EXPECT_EQ(Read(bench.documents / "Riff.wav"), Read(song));
    EXPECT_TRUE(bench.rowTitles().empty()) << "listed at the next check, not before";
    // A tenth of a second past the interval, so that exactly the next check is due.
    bench.clock.advance(PlayerViewController::kFolderCheckSeconds + 0.1);
    EXPECT_EQ(bench.rowTitles(), std::vector<std::string>{"Riff"});

    panel.forceStopAddSong();
    EXPECT_FALSE(panel.addSongButton->value() != 0) << "the add-song button is given back";
    // Curl writes 000 when it got no HTTP response, which tells a closed port from a server that
    // refuses the upload.
    EXPECT_EQ(Upload(song, "Again.wav", url, bench.folder.Path()), "000") << "nothing listens any more";
    EXPECT_FALSE(fs::exists(bench.documents / "Again.wav"));
}

} // namespace
