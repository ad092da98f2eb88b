// The splash picture for every family and screen, the audio monitor's readout and refresh,
// and what a memory warning keeps of the shared frame sets.

#include "MainScreenFixture.h"

#include "Application/Sources/MainScreen/AudioSettingsMonitorViewController.h"
#include "Application/Sources/MainScreen/SplashPicture.h"

namespace {

using namespace Platform::UI;

TEST(SplashPicture, EachFamilyHasItsPictureForEachScreen)
{
    struct Row {
        const char* productClass;
        const char* tablet;
        const char* fourInch;
        const char* phone;
    };
    for (const Row& r : {
             // Each row is the family, then the tablet, four-inch and smaller phone pictures. The
             // spellings are uneven and are matched exactly: one tablet name has a capital after
             // the underscore, another has no extension, and one family uses the same picture on
             // both phones. An unknown family gets the same three names as the first row.
             Row{"tonewell", "Default-Landscape.png", "Default-568h.png", "Default.png"},
             Row{"tonewelldravel", "Default_Dravel-Landscape.png", "Default_dravel-568h.png", "Default_dravel.png"},
             Row{"tonewellcorvane", "Default-Landscape~ipad", "Default_corvane.png", "Default_corvane.png"},
             Row{"tonewellveshuvaskeld", "Default_vaskeld-Landscape.png", "Default_vaskeld-568h.png",
                 "Default_vaskeld.png"},
             Row{"tonewellbrekka", "Default_brekka-Landscape.png", "Default_brekka-568h.png", "Default_brekka.png"},
             Row{"an unknown family", "Default-Landscape.png", "Default-568h.png", "Default.png"},
         }) {
        SCOPED_TRACE(r.productClass);
        // The first flag picks the tablet picture and the second the four-inch one. With both
        // false the remaining phone picture is used.
        EXPECT_EQ(SplashPictureName(r.productClass, true, false), r.tablet);
        EXPECT_EQ(SplashPictureName(r.productClass, false, true), r.fourInch);
        EXPECT_EQ(SplashPictureName(r.productClass, false, false), r.phone);
    }
}

TEST(SplashPicture, TheSplashCoversTheScreenAndStaysBlackWithoutItsPicture)
{
    // Declared before the splash, because the lookup holds it by reference and must not outlive
    // it.
    std::vector<std::string> asked;
    TestSupport::UI::Host host("pad");
    auto splash = std::make_shared<InfoViewController>(Rect(0, 0, 1024, 768), true, false, "tonewellcorvane",
                                                       [&](const std::string& name) {
                                                           asked.push_back(name);
                                                           // An empty image stands for a picture that cannot be
                                                           // found, which leads to the plain black background
                                                           // checked below.
                                                           return Image();
                                                       });
    auto view = splash->view();
    // The whole list is compared, so the name must be asked for exactly once, with no second try
    // under another name after the empty result.
    EXPECT_EQ(asked, (std::vector<std::string>{"Default-Landscape~ipad"}));
    EXPECT_EQ(view->frame(), (Rect(0, 0, 1024, 768)));
    EXPECT_TRUE(splash->background()->image().isNull());
    EXPECT_EQ(view->backgroundColor(), Color::rgba(0, 0, 0));
    EXPECT_EQ(splash->background()->frame(), view->bounds());
}

TEST(AudioSettingsMonitor, ShowsTheSessionAndTheLoadAndRefreshesEverySecond)
{
    TestSupport::UI::Host host("pad");
    TestSupport::UI::FakeAppEngine engine;
    engine.sessionRate = 44100.0;
    engine.streamRate = 44100.0;
    // The label rounds to two decimals, so 128.00025 reads "128.00".
    engine.bufferFrames = 128.00025; // a duration the device reports a hair long
    engine.preferredBufferFrames = 256.0;
    // Loads are fractions here and percentages on the labels: 0.125 reads "12.5" and 0.5 reads
    // "50.0".
    engine.cpuLoad = 0.125f;
    engine.maxCpuLoad = 0.5f;
    auto monitor = std::make_shared<AudioSettingsMonitorViewController>();
    monitor->view();
    EXPECT_EQ(monitor->sampleRateHW->text(), "44100.0");
    EXPECT_EQ(monitor->sampleRateStreamFormat->text(), "44100.0");
    EXPECT_EQ(monitor->sampleRateEngine->text(), "44100.0");
    EXPECT_EQ(monitor->bufferSizeHW->text(), "128.00");
    // This label shows the preferred buffer size, 256, while the one above shows the session's
    // own, 128.
    EXPECT_EQ(monitor->actualBufferSize->text(), "256.00");
    EXPECT_EQ(monitor->cpuLoad->text(), "12.5");
    EXPECT_EQ(monitor->maxCpuLoad->text(), "50.0");
    EXPECT_EQ(monitor->bufferSizeEngine->text(), "");

    engine.cpuLoad = 0.25f;
    // The new load must not show at 0.99 seconds and must show at 1.01, which places the refresh
    // between the two.
    host.advance(0.99);
    EXPECT_EQ(monitor->cpuLoad->text(), "12.5");
    host.advance(0.02);
    EXPECT_EQ(monitor->cpuLoad->text(), "25.0");
    // This drops the test's own pointer while a refresh may still be due. The clock then runs past
    // two more periods, so a refresh that still reached for the monitor would do so here.
    monitor.reset();
    host.advance(2); // a monitor that is gone refreshes nothing
}

TEST(MainViewControllerMemory, AWarningKeepsOnlyTheFrameSetsTheUnitsPanelsUse)
{
    MainScreenFixture screen("pad");
    screen.show();
    std::set<std::string> used;
    // Sections 1 to 4 are the tablet's units and 5 is its amp. A phone has no unit for section 4,
    // so this loop needs the tablet layout.
    for (const UnitViewController* unit : {screen.main->unitForEngineSection(1), screen.main->unitForEngineSection(2),
                                           screen.main->unitForEngineSection(3), screen.main->unitForEngineSection(4),
                                           screen.main->unitForEngineSection(5)}) {
        const auto samples = unit->moduleViewController()->knobsFilmSampleNamesSet();
        used.insert(samples.begin(), samples.end());
    }
    // If no panel used any frames, the final comparison could hold between two empty sets and
    // prove nothing.
    ASSERT_FALSE(used.empty()) << "the rig's panels map their knobs' frames";
    // A frame set no panel of the rig draws with, left from a panel that has gone.
    auto& shared = UXSharedMappedImages::shared();
    const std::string stale = "GenericButton2Off.png";
    // The extra set must be one that no panel uses, or keeping it would be correct. Mapping it
    // next puts it in the shared list for the warning to drop.
    ASSERT_EQ(used.count(stale), 0u);
    ASSERT_NE(shared.mappedFromSample(stale, stale, false), nullptr);

    screen.main->didReceiveMemoryWarning();
    std::set<std::string> kept;
    for (const auto& entry : shared.list())
        kept.insert(entry->sampleName);
    // Equality checks both directions: the stale set is gone, and no set that a panel still draws
    // with was lost. Several entries of one sample count once, as names are collected in a set.
    EXPECT_EQ(kept, used);
}

} // namespace
