// Bounce mode of the studio bridge: the graph and the transport go offline, the live call
// is silent, the rig takes the bounce thread's block size and gets back the block it had.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "DAW/Transport.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The bounce block is the rig's largest buffer expected while bouncing. In the four cases below it
// follows the fast flag alone, 44096 with it and 1024 without, whatever the device kind or live
// block.
struct BounceCase {
    const char* name;
    bool tablet;
    bool fast;
    int liveBlock;
    int bounceBlock;
};

class StudioBounceMode : public ::testing::TestWithParam<BounceCase> {
protected:
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    EngineTestHost host;
    DspEngine dsp{&host};
};

TEST_P(StudioBounceMode, RendersOfflineInTheBounceBlockAndGivesTheRigItsBlockBack)
{
    const auto& param = GetParam();
    auto project = StudioTest::WriteProject(folder / "song", StudioTest::ProjectXml(StudioTest::Tracks(8), true));
    DawMultiTrax bridge(param.tablet, *defaults);
    bridge.SetTracksCount(8);
    bridge.SetDspEngine(&dsp);
    bridge.SetBufferSamples(param.liveBlock);
    // The rig's block is set by hand to the live size, so the test knows which value the bridge
    // has to bring back when the bounce ends.
    dsp.DspSetMaxBufferSize(param.liveBlock);
    ASSERT_TRUE(bridge.setCurrentProject(project.get()));

    bridge.SetBounceMode(true, param.fast);
    EXPECT_TRUE(bridge.IsBounceModeActive());
    EXPECT_EQ(dsp.MaxBufferSize(), param.bounceBlock);
    EXPECT_TRUE(bridge.Engine().getAudioGraph()->isNonRealtime());
    EXPECT_TRUE(bridge.Engine().getTransport()->isNonRealtime());
    // The live call is silent while the bounce thread owns the graph.
    std::vector<float> in(static_cast<std::size_t>(param.liveBlock), 0.5f);
    // The outputs start at 1 and the input at 0.5, so zeros afterwards prove that Process wrote
    // silence instead of leaving the buffers alone or passing the input through.
    std::vector<float> left(in.size(), 1.0f), right(in.size(), 1.0f);
    bridge.Process(in.data(), left.data(), right.data(), param.liveBlock);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float x) { return x == 0.0f; }));
    EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float x) { return x == 0.0f; }));

    bridge.SetBounceMode(false, param.fast);
    EXPECT_FALSE(bridge.IsBounceModeActive());
    EXPECT_EQ(dsp.MaxBufferSize(), param.liveBlock);
    // The bridge got only a bare pointer from project.get(), so it lets go of the project while
    // the owner still holds it.
    ASSERT_TRUE(bridge.setCurrentProject(nullptr));
}

// The last argument names each run after its case, such as TabletFast. GoogleTest needs these
// names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Modes, StudioBounceMode,
                         ::testing::Values(BounceCase{"TabletFast", true, true, 256, 44096},
                                           BounceCase{"TabletGraph", true, false, 128, 1024},
                                           BounceCase{"PhoneFast", false, true, 512, 44096},
                                           BounceCase{"PhoneGraph", false, false, 256, 1024}),
                         [](const auto& generated) { return std::string(generated.param.name); });

// No live block was ever given and the mode was never on, so there is no earlier block to return
// to. The rig then gets 128 with the ultra-low setting and 256 without it.
TEST(StudioBounceModeOff, WithoutHavingBeenOnGivesTheRigTheStartBlockOfTheBufferSetting)
{
    TestSupport::MessageLoop loop;
    for (const bool ultraLow : {false, true}) {
        // Each pass has its own settings store, filled before the bridge is built with it, so
        // neither pass sees the other's value.
        auto defaults = Platform::UserDefaults::InMemory();
        defaults->SetBool("ultraLowBufferSize", ultraLow);
        EngineTestHost host;
        DspEngine dsp{&host};
        DawMultiTrax bridge(true, *defaults);
        bridge.SetDspEngine(&dsp);
        bridge.SetBounceMode(false, false);
        EXPECT_EQ(dsp.MaxBufferSize(), ultraLow ? 128 : 256) << ultraLow;
    }
}

} // namespace
