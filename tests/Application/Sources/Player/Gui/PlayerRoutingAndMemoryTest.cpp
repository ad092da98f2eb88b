// The player panel's routing toggle between song and demo routing, and what a memory warning
// lets go of: only a panel that is not on screen drops its view, its rows and its task, and
// comes back whole when it shows again.

#include "Application/Sources/Player/Gui/PlayerPanelFixture.h"

#include "Application/Sources/Player/Import/AudioDecodeTask.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using PlayerTest::PanelFixture;

TEST(PlayerPanel, TheRoutingToggleStopsTheSongAndSwitchesRoutingForItsNextLoad)
{
    PanelFixture bench;
    const auto riff = bench.writeWav("Riff.wav");
    auto& panel = bench.open();
    panel.playButton->setValue(1);
    panel.onPlay();
    ASSERT_TRUE(bench.songPlayer.play());

    panel.hackTriggerMode();
    EXPECT_FALSE(bench.songPlayer.play());
    EXPECT_EQ(panel.playButton->value(), 0.0f);
    EXPECT_FALSE(panel.songLoaded()) << "the new routing needs a new load";
    EXPECT_TRUE(bench.songPlayer.isDemoPlayer());
    EXPECT_EQ(panel.positionTime->textColor(), Platform::UI::Color::white(PlayerViewController::kDemoRoutingGrey));

    // Playing again loads the song anew, in demo routing.
    panel.playButton->setValue(1);
    panel.onPlay();
    EXPECT_EQ(bench.songPlayer.loads, (std::vector<std::string>{riff, riff}));
    EXPECT_TRUE(bench.songPlayer.play());

    panel.hackTriggerMode();
    EXPECT_FALSE(bench.songPlayer.isDemoPlayer());
    EXPECT_EQ(panel.positionTime->textColor(), Platform::UI::Color::white(1));
}

TEST(PlayerPanel, AMemoryWarningDropsOnlyAPanelNotOnScreenAndItComesBackWhole)
{
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        PanelFixture bench(tablet);
        bench.writeWav("Riff.wav");
        bench.writeFile("Song.mp3");
        auto& panel = bench.open();
        auto holder = Platform::UI::View::make({0, 0, 320, 600});

        // On screen: a phone's page that shows, a tablet's popover in its holder.
        if (tablet)
            holder->addSubview(panel.view());
        else
            panel.playerVisible(true, 480);
        panel.didReceiveMemoryWarning();
        ASSERT_TRUE(panel.isViewLoaded());
        EXPECT_EQ(panel.songRows().size(), 2u);

        // Off screen, with a decode running: the task ends and everything goes.
        if (tablet)
            panel.view()->removeFromSuperview();
        else
            panel.playerVisible(false, 480);
        const auto titles = bench.rowTitles();
        panel.hitSong(static_cast<int>(std::find(titles.begin(), titles.end(), "Song") - titles.begin()));
        panel.playButton->setValue(1);
        panel.onPlay();
        ASSERT_NE(dynamic_cast<const AudioDecodeTask*>(panel.task()), nullptr);
        panel.didReceiveMemoryWarning();
        EXPECT_FALSE(panel.isViewLoaded());
        EXPECT_EQ(panel.task(), nullptr);
        EXPECT_TRUE(panel.songRows().empty());
        EXPECT_EQ(panel.playButton, nullptr);
        EXPECT_FALSE(panel.isFolderCheckRunning());
        panel.onAddSong(); // a control's action after the drop reaches no outlet
        panel.playerPositionChanged();

        // Shown again: loaded anew with its rows and controls.
        panel.view();
        EXPECT_EQ(bench.rowTitles(), titles);
        ASSERT_NE(panel.playButton, nullptr);
        EXPECT_EQ(panel.footerView->superview() == nullptr, !tablet) << "a phone's footer waits for its page";
    }
}

} // namespace
