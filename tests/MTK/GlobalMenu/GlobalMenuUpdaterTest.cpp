// The menu's archive from start to start: what each stored state leads to, what the menu
// server is asked, which downloads replace the archive and which leave it byte for byte, and
// that no archive entry lands outside the unpacked menu. The server is a TLS server of this
// process on 127.0.0.1.

#include <gtest/gtest.h>

#include "MTK/GlobalMenu/GlobalMenuUpdater.h"
#include "MenuArchiveFixture.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/Net/LoopbackHttpServer.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/TestCertificates.h"
#include "Support/TempFolder.h"

#include <functional>
#include <mutex>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Updater = GlobalMenuUpdater;

// Names the shipped archive through menuZipName and comes back as the A value of the menu request,
// so the fixture and the expected targets must share it.
const std::string kBundle = "org.tonewell.menutest";
// Registered as the route without a query; the query the updater adds shows up in the recorded
// request target.
const char* const kMenuPath = "/remote_apps_interactions/common/globalmenu/index.php";

// Turns the callbacks of both delegate interfaces into one ordered list of short words, so a test
// can compare a whole run with a literal vector. One object serves both roles, which keeps the
// order between the two interfaces visible. Opening and closing the menu leave no trace here, as
// the updater is tested without a view.
class Reports final : public GlobalMenuDelegate, public GlobalMenuUpdaterDelegate {
public:
    std::string appStoreAppName() const override { return {}; }
    void menuOpened() override {}
    void menuClosed() override {}
    // One callback gives two words: "needs" when an unpacking or a download is due, "current" when
    // the stored state already matches.
    void appMenuNeedsUpdate(bool needed) override { events.push_back(needed ? "needs" : "current"); }
    void appMenuDownloadStarted() override { events.push_back("downloading"); }
    void appMenuDownloadFinished() override { events.push_back("downloaded"); }
    void appMenuDownloadFailed() override { events.push_back("download failed"); }
    void appMenuUnzipFinished() override { events.push_back("unzipped"); }
    void appMenuUnzipFailed() override { events.push_back("unzip failed"); }
    void appMenuUpdateComplete() override { events.push_back("complete"); }

    bool has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    // Grows until Start or Ask clears it; a test that calls the updater directly has to clear it
    // itself if earlier events would disturb the comparison.
    std::vector<std::string> events;
};

// What the server answers and what it was asked, shared with its thread.
struct ServerState {
    // Guards the other members: the route handlers run on the server's thread while the test
    // changes the answers and reads the counts on its own.
    std::mutex mutex;
    // An object without an address or a digest, so a start that asks the server gets a valid
    // answer that leads to no download.
    std::string answer = "{}";
    // The raw targets with their queries, still escaped as they were sent; decoded parameters
    // would hide whether the updater had escaped them.
    std::vector<std::string> menuTargets;
    int archiveRequests = 0;
    std::string archive;
    int archiveStatus = 200;
    bool archiveStalls = false;
};

// Gives each test a temporary folder with a shipped archive, an in-memory defaults store, a TLS
// server and a client that accepts its certificate. A test makes an updater, lets Start bring it
// to a complete menu, then changes the files, the store or the server's answer and starts or asks
// again. The updater works through the main loop, so its results arrive while PumpUntil runs.
class MenuUpdater : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(bundled);
        // The bytes are kept because the tests compare the archive in Caches with them and derive
        // the expected digest from them.
        bundleBytes = MenuTest::WriteArchive(bundled / Updater::menuZipName(kBundle), MenuTest::Menu("shipped"));
        auto& routes = server.routes();
        routes.Get(kMenuPath, [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(state.mutex);
            state.menuTargets.push_back(request.target);
            response.set_content(state.answer, "application/json");
        });
        routes.Get("/menu.zip", [this](const httplib::Request&, httplib::Response& response) {
            bool stalls = false;
            {
                std::lock_guard lock(state.mutex);
                ++state.archiveRequests;
                response.status = state.archiveStatus;
                response.set_content(state.archive, "application/zip");
                // The flag is copied under the lock and acted on after it is released; stalling
                // with the mutex held would block the test and the menu route for as long as the
                // download hangs.
                stalls = state.archiveStalls;
            }
            if (stalls)
                server.stall(1);
        });
        // Promises the whole archive, sends half, then closes the connection.
        routes.Get("/cut.zip", [this](const httplib::Request&, httplib::Response& response) {
            // Copied out under the lock, then captured by value below: the content provider runs
            // after this handler has returned, when neither the lock nor a local variable is there
            // any more.
            const std::string bytes = [this] {
                std::lock_guard lock(state.mutex);
                return state.archive;
            }();
            // The full size is announced as the length. With 1000 bytes the first call, at offset
            // 0, writes 500; the second comes with offset 500 and returns false, which ends the
            // response 500 bytes short.
            response.set_content_provider(bytes.size(), "application/zip",
                                          [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset > 0)
                                                  return false;
                                              sink.write(bytes.data(), bytes.size() / 2);
                                              return true;
                                          });
        });
        // The routes are registered before the server starts, so its thread does not look them up
        // while they are still being added.
        ASSERT_TRUE(server.start());
    }

    // Builds an updater over the fixture's present store, limits and folders, so a test must
    // change those before calling it. Without a host the updater makes no request and the test
    // sees the work on the disk alone. Two updaters made in one test share Caches and the store,
    // which is how a later run of the program is played.
    std::unique_ptr<Updater> MakeUpdater(bool withHost = true)
    {
        GlobalMenuUpdaterSetup setup;
        // The path is only named here, not created: what stands there at the first start, nothing
        // or even a plain file, is part of what the tests vary.
        setup.caches = root / "Caches";
        setup.bundledArchives = bundled;
        setup.bundleIdentifier = kBundle;
        setup.version = "2.0";
        setup.limits = limits;
        if (withHost)
            setup.menuServerHost = "127.0.0.1:" + std::to_string(server.port());
        auto updater =
            std::make_unique<Updater>(setup, *defaults, http, [this](const std::string& line) { log.push_back(line); });
        // The same recorder is registered for both interfaces. It belongs to the fixture and so
        // outlives the updaters, which are local to the tests.
        updater->setReports(&reports);
        updater->setDelegate(&reports);
        return updater;
    }
    // A start of the program: the updater's checks, until the menu is complete or the
    // unpacking failed.
    void Start(Updater& updater)
    {
        // Cleared first, since the wait below would otherwise end at once on the "complete" of an
        // earlier start. Afterwards the list holds this start's events alone.
        reports.events.clear();
        updater.checkForDefaultMenus();
        EXPECT_TRUE(
            TestSupport::PumpUntil(clock, [&] { return reports.has("complete") || reports.has("unzip failed"); }));
    }
    void Answer(const std::string& json)
    {
        std::lock_guard lock(state.mutex);
        state.answer = json;
    }
    // Asks the server and waits until the request, and a download it starts, have ended.
    void Ask(Updater& updater)
    {
        // Cleared so that the caller can compare the events of this one request, including the
        // case that there are none.
        reports.events.clear();
        updater.requestMenuUpdate();
        // Waits on the running state and not on an event, because an answer that announces nothing
        // new reports nothing at all.
        EXPECT_TRUE(TestSupport::PumpUntil(clock, [&] { return !updater.requestRunning(); }));
    }
    // The start of the unpacked home page, long enough to hold the word given to MenuTest::Menu.
    // It tells which archive the unpacked menu came from, whatever the stored digests say.
    std::string Title(Updater& updater) const
    {
        return MenuTest::ReadFile(updater.getUnzippedMenuFolder() / "home.json").substr(0, 40);
    }
    // A missing key reads as "(none)", so the tests can tell a key that was removed from one
    // stored as an empty string.
    std::string Stored(const char* key) const { return defaults->StringForKey(key).value_or("(none)"); }

    Platform::VirtualClock clock;
    // Declared before bundled, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TestSupport::TempFolder root;
    fs::path bundled = root / "bundle";
    std::string bundleBytes;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HttpClient http{[] {
        Platform::NetSettings settings;
        // The server's certificate comes from the test authority, which the system does not know.
        // Without this file the TLS requests would fail before a route is reached.
        settings.extraCaFile = TestSupport::TestCertificates::Get().authority.string();
        // The client would fetch plain http from here: only the updater itself refuses it.
        settings.httpPlainHosts = {"127.0.0.1"};
        return settings;
    }()};
    TestSupport::LoopbackHttpServer server{TestSupport::LoopbackHttpServer::Security::Tls};
    ServerState state;
    // Small enough to exceed cheaply: the oversized archives in the tests hold 17 entries against
    // the 16 allowed here, or one entry of 65 KiB against 64 KiB.
    ZipLimits limits{std::uintmax_t{1} << 20, 16, 64 * 1024};
    Reports reports;
    std::vector<std::string> log;
};

// Runs each case through two starts: the first brings an empty Caches and store to the shipped
// menu, then arrange changes one thing, and the second start must choose the right archive. The
// stored digests must agree with the menu that was really unpacked.
TEST_F(MenuUpdater, EachStateAtStartLeadsToItsMenu)
{
    const std::string shipped = NXDigest::MD5(bundleBytes);
    const fs::path waiting = root / "waiting.zip";
    const std::string waitingBytes = MenuTest::WriteArchive(waiting, MenuTest::Menu("downloaded"));
    // The stored keys hold the MD5 of the archive's bytes, so the expected values are computed
    // from the same bytes that were written.
    const std::string downloaded = NXDigest::MD5(waitingBytes);
    // Each case starts from a first start's state, then changes it as the situation says.
    const struct {
        const char* situation;
        // Takes the updater because the folders and the archive's path are asked of it, and it
        // exists only once the case is running.
        std::function<void(Updater&)> arrange;
        std::vector<std::string> events;
        const char* title;
    } cases[] = {
        {"no archive in Caches",
         [](Updater& u) { fs::remove_all(u.getMenuFolder()); },
         {"unzipped", "complete"},
         "shipped"},
        {"unpacked completely", [](Updater&) {}, {"current", "complete"}, "shipped"},
        {"unpacking was interrupted",
         [&](Updater&) { defaults->SetString(Updater::kUnzippedKey, "0123"); },
         {"needs", "unzipped", "complete"},
         "shipped"},
        {"a downloaded archive waits",
         [&](Updater& u) {
             // The first start has already put the shipped archive at this path, and copy_file
             // fails on an existing target unless told to overwrite it.
             fs::copy_file(waiting, u.menuZipPath(), fs::copy_options::overwrite_existing);
             // The file alone is not enough: this digest marks the archive as downloaded but not
             // yet unpacked, and the case expects "needs" before the unpacking.
             defaults->SetString(Updater::kDownloadedKey, downloaded);
         },
         {"needs", "unzipped", "complete"},
         "downloaded"},
        {"a new version, with a download waiting",
         [&](Updater& u) {
             fs::copy_file(waiting, u.menuZipPath(), fs::copy_options::overwrite_existing);
             defaults->SetString(Updater::kDownloadedKey, downloaded);
             // The setup says 2.0, so the second start sees another version. It goes back to the
             // shipped archive, although the download waiting in Caches is complete and its digest
             // is stored.
             defaults->SetString(Updater::kVersionKey, "1.0");
         },
         {"unzipped", "complete"},
         "shipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // A new store and an empty Caches make the cases independent of their order. The updater
        // of the previous pass is gone by now, so none is left using the store that is replaced.
        defaults = Platform::UserDefaults::InMemory();
        fs::remove_all(root / "Caches");
        // One updater goes through both starts. Five cases make ten starts, yet the log count at
        // the end expects five lines: the missing host is mentioned once for an updater, not at
        // each start.
        auto updater = MakeUpdater(false);
        Start(*updater);
        c.arrange(*updater);
        Start(*updater);
        EXPECT_EQ(reports.events, c.events);
        EXPECT_NE(Title(*updater).find(c.title), std::string::npos) << Title(*updater);
        // The title is turned into a std::string so that the texts are compared; two character
        // pointers would be compared by address.
        const std::string digest = c.title == std::string("shipped") ? shipped : downloaded;
        EXPECT_EQ(Stored(Updater::kCurrentKey), digest);
        EXPECT_EQ(Stored(Updater::kUnzippedKey), digest);
        // Gone in each case: the waiting download was either unpacked and became the current
        // archive, or was dropped for the shipped one.
        EXPECT_EQ(Stored(Updater::kDownloadedKey), "(none)");
        EXPECT_EQ(Stored(Updater::kVersionKey), "2.0");
        // No unpacking may leave this folder behind once the start has ended.
        EXPECT_FALSE(fs::exists(updater->getMenuFolder() / "unzippedmenu.new"));
    }
    // Without a host no request is made, and that is said once.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("menuServerHost") != l.npos; }),
        static_cast<long>(std::size(cases)));
}

// Sends answers that must not lead to a download and checks that not a single event comes from
// them, then compares the recorded targets with the expected queries.
TEST_F(MenuUpdater, TheMenuRequestEscapesItsValuesAndOnlyANewAnnouncedArchiveIsFetched)
{
    auto updater = MakeUpdater();
    Start(*updater);
    // The start has sent a request of its own, and Start does not wait for it. Asking again while
    // it runs would be ignored, and the first case would then go unasked.
    ASSERT_TRUE(TestSupport::PumpUntil(clock, [&] { return !updater->requestRunning(); }));
    // Set after the first request, so the first target has no U value and the later ones do. The
    // space and the ampersand would break the query if they went out unescaped.
    defaults->SetString("username", "a b&c");
    const std::string local = NXDigest::MD5(bundleBytes);
    const std::string url = server.url("/menu.zip");
    // Two cases name the archive already in Caches, one lacks the digest, two are not a JSON
    // object, and the last is well formed but carries 10 << 20, that is 10,485,760, characters of
    // padding, which takes it past the cap on an answer.
    const struct {
        const char* what;
        std::string answer;
    } cases[] = {
        {"the local digest", R"({"appurl":")" + url + R"(","appmd5":")" + local + R"("})"},
        {"the local digest in capitals", R"({"appurl":")" + url + R"(","appmd5":")" +
                                             [&] {
                                                 // The digest is hexadecimal text, so its capitals
                                                 // mean the same value and must not count as a new
                                                 // archive.
                                                 std::string upper = local;
                                                 for (char& ch : upper)
                                                     ch = static_cast<char>(
                                                         std::toupper(static_cast<unsigned char>(ch)));
                                                 return upper;
                                             }() +
                                             R"("})"},
        {"an address without a digest", R"({"appurl":")" + url + R"("})"},
        {"no JSON object", R"(["appurl","appmd5"])"},
        {"no JSON at all", "<html>error</html>"},
        {"an answer past its cap",
         R"({"appurl":")" + url + R"(","appmd5":"00","pad":")" + std::string(10 << 20, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        Answer(c.answer);
        Ask(*updater);
        EXPECT_EQ(reports.events, std::vector<std::string>{}) << c.what;
    }
    // Held to the end of the test, as the checks below read what the server's thread writes.
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.archiveRequests, 0);
    // Six cases and the request made by the start itself give seven targets.
    ASSERT_EQ(state.menuTargets.size(), std::size(cases) + 1);
    EXPECT_EQ(state.menuTargets.front(), std::string(kMenuPath) + "?R=IAPMENU&A=" + kBundle + "&V=2.0&D=asd");
    EXPECT_EQ(state.menuTargets.back(),
              std::string(kMenuPath) + "?R=IAPMENU&A=" + kBundle + "&V=2.0&D=asd&U=a%20b%26c");
}

// First lets four downloads fail, each in its own way, and checks that the archive in Caches and
// the store stay as they were. Then the right archive arrives and is stored, but it becomes the
// menu only when another updater starts.
TEST_F(MenuUpdater, OnlyAWholeArchiveWithTheAnnouncedDigestReplacesTheArchive)
{
    auto updater = MakeUpdater();
    Start(*updater);
    ASSERT_TRUE(TestSupport::PumpUntil(clock, [&] { return !updater->requestRunning(); }));
    // The file serves to produce the bytes; the servers send them from memory and the updater is
    // not told of this path.
    const std::string newBytes = MenuTest::WriteArchive(root / "new.zip", MenuTest::Menu("newer"));
    const std::string digest = NXDigest::MD5(newBytes);
    // The right archive, but over plain http.
    TestSupport::LoopbackHttpServer plain(TestSupport::LoopbackHttpServer::Security::Plain);
    // The bytes are captured by reference without a lock: they are const and declared before this
    // server, so they outlive it.
    plain.routes().Get("/menu.zip", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(newBytes, "application/zip");
    });
    ASSERT_TRUE(plain.start());
    const auto announce = [&](const std::string& url, const std::string& md5) {
        Answer(R"({"appurl":")" + url + R"(","appmd5":")" + md5 + R"("})");
    };
    const struct {
        const char* what;
        std::string url;
        std::string md5;
        int status;
    } failures[] = {
        {"the wrong digest", server.url("/menu.zip"), NXDigest::MD5("other"), 200},
        {"an error page", server.url("/menu.zip"), digest, 404},
        {"a truncated body", server.url("/cut.zip"), digest, 200},
        {"a plain http address", plain.url("/menu.zip"), digest, 200},
    };
    for (const auto& f : failures) {
        {
            std::lock_guard lock(state.mutex);
            state.archive = newBytes;
            state.archiveStatus = f.status;
        }
        announce(f.url, f.md5);
        Ask(*updater);
        // The announcement is accepted in each case, as the digest differs from the local one, so
        // the download is reported as begun before it fails.
        EXPECT_EQ(reports.events, (std::vector<std::string>{"needs", "downloading", "download failed"})) << f.what;
        // Compared byte for byte with the shipped archive: a partial or wrong body must not reach
        // this path, since the next start would unpack what it finds there.
        EXPECT_EQ(MenuTest::ReadFile(updater->menuZipPath()), bundleBytes) << f.what;
        EXPECT_EQ(Stored(Updater::kDownloadedKey), "(none)") << f.what;
    }

    // The right archive, slow to come: asking again meanwhile changes nothing.
    {
        std::lock_guard lock(state.mutex);
        state.archiveStatus = 200;
        // Keeps the download running long enough for the second request below to fall into it.
        state.archiveStalls = true;
        // Drops the targets of the start and the failures, so the count below covers this part
        // alone.
        state.menuTargets.clear();
    }
    announce(server.url("/menu.zip"), digest);
    reports.events.clear();
    // Called directly, because Ask would wait for the end and leave no moment in which to ask a
    // second time.
    updater->requestMenuUpdate();
    // From this event on the menu answer has been handled and the archive is on its way, which is
    // the state the second call must meet.
    ASSERT_TRUE(TestSupport::PumpUntil(clock, [&] { return reports.has("downloading"); }));
    updater->requestMenuUpdate();
    ASSERT_TRUE(TestSupport::PumpUntil(clock, [&] { return !updater->requestRunning(); }));
    EXPECT_EQ(reports.events, (std::vector<std::string>{"needs", "downloading", "downloaded"}));
    EXPECT_EQ(MenuTest::ReadFile(updater->menuZipPath()), newBytes);
    // This key is what makes the next start unpack the archive; the failed downloads above had to
    // leave it unset.
    EXPECT_EQ(Stored(Updater::kDownloadedKey), digest);
    {
        std::lock_guard lock(state.mutex);
        // One target for two calls shows that the second was dropped and not queued.
        EXPECT_EQ(state.menuTargets.size(), 1u);
    }
    // It becomes the menu at the next start.
    EXPECT_NE(Title(*updater).find("shipped"), std::string::npos);
    // A second updater over the same Caches and store plays the next run. It has no host, so the
    // menu it shows can come only from the archive already stored.
    auto next = MakeUpdater(false);
    Start(*next);
    EXPECT_NE(Title(*next).find("newer"), std::string::npos);
    EXPECT_EQ(Stored(Updater::kDownloadedKey), "(none)");
}

// Ships archives with entries that climb out by "..", name an absolute path or go through a link,
// and two that exceed the limits. Each must fail as a whole, leave no unpacked folder, and fail
// again at the next start instead of counting as done.
TEST_F(MenuUpdater, AHostileOrOversizedArchiveWritesNothingOutsideTheMenuAndIsTriedAgain)
{
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    // The first four begin with an acceptable home.json, so an unpacking that kept what came
    // before the bad entry would be caught by the check that the folder does not exist.
    const std::vector<MenuTest::Entry> hostile[] = {
        {{"home.json", "{}"}, {"../x", "up"}},
        {{"home.json", "{}"}, {(outside / "abs").string(), "abs"}},
        {{"home.json", "{}"}, {"a/../../x", "up2"}},
        {{"home.json", "{}"}, {"link", outside.string(), true}, {"link/through", "through"}},
        {{"home.json", std::string(65 * 1024, ' ')}},
        std::vector<MenuTest::Entry>(17, {"same.json", "{}"}),
    };
    for (const auto& entries : hostile) {
        SCOPED_TRACE(entries.back().name);
        defaults = Platform::UserDefaults::InMemory();
        fs::remove_all(root / "Caches");
        // Replaces the shipped archive before the start, which takes it from there because Caches
        // was just emptied.
        MenuTest::WriteArchive(bundled / Updater::menuZipName(kBundle), entries);
        auto updater = MakeUpdater(false);
        // The second pass shows that the failure was not stored as a finished unpacking: the
        // archive is tried again and reported again.
        for (int start = 0; start < 2; ++start) {
            Start(*updater);
            EXPECT_EQ(reports.events.back(), "unzip failed");
            EXPECT_FALSE(fs::exists(updater->getUnzippedMenuFolder()));
            EXPECT_EQ(Stored(Updater::kUnzippedKey), "(none)");
        }
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_FALSE(fs::exists(root / "x"));
        // Where "../x" would land if it were resolved from the unpacked menu's folder.
        EXPECT_FALSE(fs::exists(updater->getMenuFolder() / "x"));
    }
}

// Covers a Caches path that cannot become a folder: the updater gives up with one log line and
// reports nothing to its delegates.
TEST_F(MenuUpdater, ACachesFolderThatCannotBeWrittenGivesNoMenuThisRun)
{
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // updater looks.
    std::ofstream(root / "Caches") << "a file where the folder goes";
    auto updater = MakeUpdater(false);
    // Start cannot be used here: it waits for "complete" or "unzip failed", and neither may come.
    updater->checkForDefaultMenus();
    // Gives a report that was wrongly posted to the main loop time to arrive before the list is
    // found empty.
    TestSupport::PumpFor(clock, 50ms);
    EXPECT_EQ(reports.events, std::vector<std::string>{});
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("no menu this run") != l.npos; }),
              1);
}

} // namespace
