// What the main screen's start-up leaves behind against the fake engine, the splash's life,
// and the two layouts of the rig.

#include "MainScreenFixture.h"

#include "Application/Sources/Contracts/ChainSections.h"

#include <algorithm>
#include <string>

namespace {

using Platform::UI::Point;
using Platform::UI::Rect;

// The model the engine holds in a section: the last one the screen selected there, or -1.
int heldModel(const TestSupport::UI::FakeAppEngine& engine, int section)
{
    // The answer comes from the fake's call log, not from any engine state. The last logged
    // selection wins, so a later change of model in the same section hides the start-up one. A
    // section that was never selected has no entry and gives -1.
    const auto selections = engine.callsNamed("selectInSection " + std::to_string(section));
    if (selections.empty())
        return -1;
    // The model number is whatever follows the last space, so an entry ending in "5 12" gives 12.
    // An entry that ended in a word would make std::stoi throw.
    return std::stoi(selections.back().substr(selections.back().rfind(' ') + 1));
}

TEST(MainViewControllerStartup, EverySlotHoldsItsDefaultModelAndTheDevicePlaysOnceHalfASecondLater)
{
    struct Case {
        MainScreenOptions options;
        int slots;
    };
    // The slot count goes with the layout: four stomp sections on the tablet, three on the phone.
    // The loops below take their bounds from it.
    for (const Case& c :
         {Case{{"pad", "tonewellpadfull", true, true}, 4}, Case{{"phone", "tonewellfull", true, true}, 3}}) {
        SCOPED_TRACE(c.options.model);
        MainScreenFixture screen(c.options);
        for (int section = ChainSections::kFirstStomp; section < ChainSections::kFirstStomp + c.slots; ++section)
            EXPECT_EQ(heldModel(screen.engine, section), screen.product.defaultForSection(section)) << section;
        // Here -1 means that no selection was ever logged for the section, which is stricter than
        // finding some other model in it.
        for (int section = ChainSections::kFirstStomp + c.slots; section <= ChainSections::kLastStomp; ++section)
            EXPECT_EQ(heldModel(screen.engine, section), -1) << "a phone has no slot " << section;
        EXPECT_EQ(heldModel(screen.engine, ChainSections::kAmp), screen.product.defaultForSection(ChainSections::kAmp));
        EXPECT_EQ(screen.engine.delegate, screen.main.get());
        EXPECT_EQ(screen.engine.drumDelegate, &screen.main->recorder->drumHost());
        EXPECT_EQ(screen.main->drumsController->drumMachine(), screen.engine.drumMachine());
        EXPECT_TRUE(screen.engineWasCalled("loadDrumSounds"));
        EXPECT_EQ(screen.main->getSelectedEngineSection(), ChainSections::kAmp);

        screen.show();
        // The two steps straddle the half second: 0.49 is just short of it, and 0.49 + 0.02 = 0.51
        // is just past it.
        screen.host.advance(0.49);
        EXPECT_FALSE(screen.engineWasCalled("play")) << "the device starts half a second after construction";
        screen.host.advance(0.02);
        EXPECT_EQ(std::count(screen.engine.calls.begin(), screen.engine.calls.end(), "play"), 1);
        // Two more seconds on the same clock show that the start is a single shot, as a repeating
        // timer would log "play" again.
        screen.host.advance(2);
        EXPECT_EQ(std::count(screen.engine.calls.begin(), screen.engine.calls.end(), "play"), 1);
    }
}

TEST(MainViewControllerStartup, TheSplashStaysUntilTheRecorderReportsWithDrumsAndGoesWithTheViewWithout)
{
    MainScreenFixture withDrums;
    withDrums.show();
    EXPECT_TRUE(withDrums.main->isSplashShown());
    // Five seconds with no report from the drums show that the splash does not go by a timer.
    withDrums.host.advance(5);
    EXPECT_TRUE(withDrums.main->isSplashShown()) << "the drum sounds are still loading";
    EXPECT_TRUE(withDrums.recorderStudio.callsStarting("DocumentNew").empty());
    // The test makes the drum report itself, by calling the recorder's drum host, which the screen
    // has set as the engine's drum delegate. This one call both removes the splash and opens the
    // project, so the checks on either side of it must keep their order.
    withDrums.main->recorder->drumHost().onDrumEngineSoundsLoaded(nullptr);
    EXPECT_FALSE(withDrums.main->isSplashShown());
    EXPECT_EQ(withDrums.recorderStudio.callsStarting("DocumentNew").size(), 1u) << "the project opens then";

    MainScreenFixture dravel({"pad", "tonewelldravelpadfull", false, false});
    EXPECT_FALSE(dravel.engineWasCalled("loadDrumSounds"));
    // Without drums the project opens at once, and the new project's armed rig is stored and loaded.
    const auto& studio = dravel.recorderStudio;
    EXPECT_EQ(studio.callsStarting("DocumentNew").size(), 1u);
    // The range below starts at end() - 2, which would lie before the beginning if fewer than two
    // calls were logged.
    ASSERT_GE(studio.calls.size(), 2u);
    // Comparing just the last two calls leaves the earlier ones free, but fixes that the rig is
    // stored before it is loaded.
    EXPECT_EQ(std::vector<std::string>(studio.calls.end() - 2, studio.calls.end()),
              (std::vector<std::string>{"SavePresetXmlForTrack -1", "LoadPresetXmlForTrack -1"}));
    dravel.show();
    EXPECT_FALSE(dravel.main->isSplashShown()) << "nothing to wait for once the view is complete";
}

TEST(MainViewControllerStartup, TabletUnitsSitSideBySideAboveTheAmp)
{
    // The four units start 256 points apart, at x 0, 256, 512 and 768, and the amp starts at the
    // left edge below them, at y 387.
    MainScreenFixture screen("pad");
    screen.show();
    auto& m = *screen.main;
    EXPECT_EQ(m.stomp0->view()->frame().origin, (Point{0, 0}));
    EXPECT_EQ(m.stomp1->view()->frame().origin, (Point{256, 0}));
    EXPECT_EQ(m.stomp2->view()->frame().origin, (Point{512, 0}));
    EXPECT_EQ(m.stomp3->view()->frame().origin, (Point{768, 0}));
    EXPECT_EQ(m.amp->view()->frame().origin, (Point{0, 387}));
    // The amp and its panel span the screen: no column of the background beside them.
    EXPECT_EQ(m.amp->view()->frame().width(), m.view()->bounds().width());
    EXPECT_EQ(m.amp->moduleViewController()->view()->frame().width(), m.view()->bounds().width());
    // Each unit lies above the amp's background, in slot order, the amp last.
    const auto& views = m.view()->subviews();
    // The result is an index among the direct subviews. A view that is not one of them gets the
    // list's size, which is past every real index.
    auto at = [&](const Platform::UI::View::Ptr& v) {
        return std::find(views.begin(), views.end(), v) - views.begin();
    };
    EXPECT_LT(at(m.ampBackground()), at(m.stomp0->view()));
    EXPECT_LT(at(m.stomp0->view()), at(m.stomp3->view()));
    EXPECT_LT(at(m.stomp3->view()), at(m.amp->view()));
    EXPECT_EQ(m.mainSelector(), nullptr);
}

TEST(MainViewControllerStartup, PhoneStripRemapsItsPagesAndStartsOnTheAmp)
{
    struct Case {
        MainScreenOptions options;
        // The engine section expected at each strip position. Position and section part after
        // position 3: position 4 is section 5, the amp, and section 6 comes last.
        std::vector<int> sections;
        float selectorWidth;
        Rect pages;
    };
    for (const Case& c :
         {Case{{"phone", "tonewellfull", true, true}, {0, 1, 2, 3, 5, 7, 8, 9, 6}, 411, {0, 80, 320, 454}},
          Case{{"phone35", "tonewelldravelfull", false, false}, {0, 1, 2, 3, 5, 8, 6}, 321, {0, 80, 320, 366}}}) {
        SCOPED_TRACE(c.options.edition);
        MainScreenFixture screen(c.options);
        screen.show();
        auto& m = *screen.main;
        EXPECT_EQ(m.stomp0->view()->frame().origin, (Point{320, 0}));
        EXPECT_EQ(m.stomp1->view()->frame().origin, (Point{640, 0}));
        EXPECT_EQ(m.stomp2->view()->frame().origin, (Point{960, 0}));
        EXPECT_EQ(m.amp->view()->frame().origin, (Point{1280, 0}));
        EXPECT_EQ(m.stomp3, nullptr);
        ASSERT_NE(m.mainSelector(), nullptr);
        std::vector<int> mapped;
        for (int position = 0; position < static_cast<int>(m.mainSelector()->items().size()); ++position)
            mapped.push_back(m.mainSelector()->mapIndex(position));
        EXPECT_EQ(mapped, c.sections);
        // The strip ends at 23 + 56 = 79, one point above the pages, which start at y 80 on both
        // phones.
        EXPECT_EQ(m.mainSelectorScroller->frame(), (Rect{0, 23, 320, 56}));
        EXPECT_EQ(m.mainSelectorScroller->contentSize().width, c.selectorWidth);
        EXPECT_EQ(m.scroller->frame(), c.pages);
        // Each strip position has a page 320 points wide, so nine sections make 2880 and seven
        // make 2240.
        EXPECT_EQ(m.scroller->contentSize().width, 320.0f * static_cast<float>(c.sections.size()));
        // 1280 is 4 * 320, the amp's page at position 4. The selector holds that position, so it
        // has to go through mapIndex to give section 5.
        EXPECT_EQ(m.scroller->contentOffset(), (Point{1280, 0}));
        EXPECT_EQ(m.mainSelector()->mapIndex(m.mainSelector()->selected()), 5);
        ASSERT_NE(m.amp->moduleViewController(), nullptr);
        EXPECT_TRUE(m.amp->moduleViewController()->isViewLoaded()) << "the amp page shows its panel";
    }
}

TEST(MainViewControllerStartup, UnitsBySectionAcceptOnlyTheRigSlots)
{
    MainScreenFixture phone("phone");
    MainScreenFixture pad("pad");
    // Sections 0, 6 and 7 do appear in the phone's strip but have no unit, while -1 and 99 are
    // outside it altogether. Each has to give null on both layouts.
    for (int section : {0, 6, 7, -1, 99}) {
        EXPECT_EQ(phone.main->unitForEngineSection(section), nullptr) << section;
        EXPECT_EQ(pad.main->unitForEngineSection(section), nullptr) << section;
    }
    EXPECT_EQ(phone.main->unitForEngineSection(4), nullptr);
    EXPECT_EQ(pad.main->unitForEngineSection(4), pad.main->stomp3.get());

    // A phone's section 4 is its amp page; its panel, dropped under memory pressure while
    // another page showed, is made again.
    phone.show();
    // The argument is a strip position. Position 1 is the first unit's page, so the amp is no
    // longer showing when the memory warning comes.
    phone.main->mainSelector()->setSelectedWithAction(1);
    const auto dropped = phone.main->amp->moduleViewController();
    ASSERT_NE(dropped, nullptr);
    dropped->didReceiveMemoryWarning();
    // Without this check the reload below could pass with a panel that had never lost its view.
    ASSERT_FALSE(dropped->isViewLoaded());
    // On the phone 4 leads to the page at position 4, so the selected engine section afterwards is
    // 5.
    phone.main->reloadUnitView(4);
    ASSERT_NE(phone.main->amp->moduleViewController(), nullptr);
    EXPECT_TRUE(phone.main->amp->moduleViewController()->isViewLoaded());
    EXPECT_EQ(phone.main->getSelectedEngineSection(), 5);
    phone.main->reloadUnitView(2);
    EXPECT_EQ(phone.main->getSelectedEngineSection(), 2);
    // The expected 2 is left over from the call before, so these two reloads must stay in this
    // order.
    phone.main->reloadUnitView(0);
    EXPECT_EQ(phone.main->getSelectedEngineSection(), 2) << "no unit, nothing changes";
}

} // namespace
