// The studio's mixer on both layouts: the laws of the fader, the sends and the channel EQ as
// the channels apply them, solo over eight tracks and the drums, which numbered parameters
// go to a track and which to the master effects, and the drums channel's second send.

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;

// Each test here runs twice, and the parameter is passed straight to the bridge's constructor as
// its layout: true for the tablet, false for the phone.
class StudioMixer : public ::testing::TestWithParam<bool> {
protected:
    bool Tablet() const { return GetParam(); }
    // Writes a project with this many audio tracks and opens it. The track count is set before the
    // project is opened. A test that calls this a second time must first detach the old project,
    // because assigning the new one destroys it while the bridge would still hold it.
    void Bind(int tracks)
    {
        project = StudioTest::WriteProject(folder / "song", StudioTest::ProjectXml(StudioTest::Tracks(tracks), true));
        bridge.SetTracksCount(tracks);
        ASSERT_TRUE(bridge.setCurrentProject(project.get()));
    }
    // Runs while the members still exist, so the bridge lets go of the project before either is
    // destroyed. It also runs after a test that never opened one, so detaching with nothing open
    // has to succeed.
    void TearDown() override { ASSERT_TRUE(bridge.setCurrentProject(nullptr)); }
    int MutedBySolo(int record) { return Values::readInt(bridge.Track(record).GetProperty(Ids::mutedBySolo)); }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<Vorn::DAW::Project> project;
    // Declared last, so it is destroyed first, before the project and the defaults it refers to.
    DawMultiTrax bridge{GetParam(), *defaults};
};

// Needs no project: it takes rows from the master effects' parameter table and maps knob positions
// through them.
TEST_P(StudioMixer, FaderSendAndEqFollowTheirLaws)
{
    struct Law {
        const char* what;
        int row;
        float position;
        double expected;
        double tolerance;
        bool tabletOnly;
    };
    // The curve is the same on both layouts but the phone's is twice as high: position 0.5 gives
    // about 0.148 on the tablet and 0.296 on the phone.
    const double send1Scale = Tablet() ? 1.0 : 2.0;
    // The fader values fit 2 * position^2.17661, so 0.7273 comes to about 1.0001, which the wider
    // tolerance allows for. The EQ values fit 30 * (position - 0.5) dB: 0.8 gives 9.
    const Law laws[] = {
        {"fader at unity", 1, 0.7273f, 1.0, 1e-3, false},
        {"fader at the top", 1, 1.0f, 2.0, 1e-4, false},
        {"fader low", 1, 0.25f, 2.0 * std::pow(0.25, 2.17661), 1e-4, false},
        {"send 1", 3, 0.5f, send1Scale * std::pow(0.5, 2.7580869), 1e-4, false},
        {"send 1 full", 3, 1.0f, send1Scale, 1e-4, false},
        {"send 2", 4, 0.5f, std::pow(0.5, 2.7580869), 1e-4, true},
        {"EQ low flat", 20, 0.5f, 0.0, 1e-4, true},
        {"EQ mid cut", 23, 0.0f, -15.0, 1e-4, true},
        {"EQ high boost", 26, 0.8f, 9.0, 1e-4, true},
    };
    for (const auto& law : laws) {
        if (law.tabletOnly && !Tablet())
            continue;
        const auto* row = bridge.MasterFx().ParamInfo(law.row);
        ASSERT_NE(row, nullptr) << law.what;
        EXPECT_NEAR(EngineParameterMapper::UIToDspValue(row, law.position), law.expected, law.tolerance) << law.what;
    }
}

TEST_P(StudioMixer, SoloingMutesEveryOtherChannelAndTheDrumsUntilNoneIsSoloed)
{
    Bind(8);
    // Checks all nine records, the eight tracks and the drums at 8: those in the list must read 0
    // and the others 1.
    const auto expectMuted = [this](std::initializer_list<int> heard, const char* when) {
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(MutedBySolo(r), std::find(heard.begin(), heard.end(), r) == heard.end() ? 1 : 0)
                << when << " record " << r;
    };
    bridge.Track(2).SetSolo(true);
    expectMuted({2}, "one solo");
    bridge.Track(5).SetSolo(true);
    expectMuted({2, 5}, "two solos");
    bridge.Track(2).SetSolo(false);
    expectMuted({5}, "one left");
    bridge.Drums().SetSolo(true);
    expectMuted({5, 8}, "drums soloed");
    // The drums are still soloed after this line, so only the next one removes the last solo and
    // clears the flags.
    bridge.Track(5).SetSolo(false);
    bridge.Drums().SetSolo(false);
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(MutedBySolo(r), 0) << r;
}

TEST_P(StudioMixer, NumberedParametersReachATrackOrTheMasterEffectsByLayout)
{
    Bind(8);
    auto& track = bridge.Track(1);
    bridge.SetMasterParam(1, 1, 0.3f);
    bridge.SetMasterParam(1, 2, 0.1f);
    bridge.SetMasterParam(1, 3, 0.6f);
    EXPECT_FLOAT_EQ(track.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(track.Pan(), 0.1f);
    EXPECT_FLOAT_EQ(track.Send1(), 0.6f);
    EXPECT_FLOAT_EQ(bridge.GetMasterParam(1, 3), 0.6f);
    // The fader is read with the track's accessor: number 1 asks the master effects.
    EXPECT_FLOAT_EQ(bridge.GetMasterParam(1, 1), bridge.MasterFx().GetParameter(1));
    // Shows that the value just compared is not the track's fader under another name.
    EXPECT_NE(bridge.GetMasterParam(1, 1), 0.3f);

    // Read before the write, so the tablet branch can show that number 4 left the master effect
    // alone.
    const float before = bridge.MasterFx().GetParameter(4);
    bridge.SetMasterParam(1, 4, 0.45f);
    if (Tablet()) {
        EXPECT_FLOAT_EQ(track.floatProperty(Ids::auxFader2), 0.45f);
        EXPECT_FLOAT_EQ(bridge.GetMasterParam(1, 4), 0.45f);
        EXPECT_FLOAT_EQ(bridge.MasterFx().GetParameter(4), before);
    } else {
        // On the phone number 4 is a master effect's.
        EXPECT_FLOAT_EQ(track.floatProperty(Ids::auxFader2), 0.0f);
        EXPECT_FLOAT_EQ(bridge.MasterFx().GetParameter(4), 0.45f);
    }
    // The factory values stay at 0.7273 and 0.5 although track 1 now holds 0.3 and 0.1.
    EXPECT_FLOAT_EQ(bridge.GetMasterFactoryParam(1), 0.7273f);
    EXPECT_FLOAT_EQ(bridge.GetMasterFactoryParam(2), 0.5f);
    bridge.SetMasterParam(1, 0, 0.9f); // number 0 is nothing
    EXPECT_FLOAT_EQ(track.Volume(), 0.3f);
}

TEST_P(StudioMixer, TheDrumsSecondSendWorksOnlyWhenTheDrumsAreRecordEight)
{
    Bind(8);
    ASSERT_EQ(bridge.Drums().index, 8);
    bridge.Drums().SetSend2(0.4f);
    EXPECT_FLOAT_EQ(bridge.Drums().GetSend2(), 0.4f);
    if (Tablet()) {
        EXPECT_FLOAT_EQ(bridge.Track(8).floatProperty(Ids::auxFader2), 0.4f);
    }
    bridge.Drums().SetSend1(0.2f);
    EXPECT_FLOAT_EQ(bridge.Drums().GetSend1(), 0.2f);
    // Must come before the second Bind, which replaces the project.
    ASSERT_TRUE(bridge.setCurrentProject(nullptr));

    // With five audio tracks the drums are record 5: the second send does nothing.
    Bind(5);
    ASSERT_EQ(bridge.Drums().index, 5);
    // Number 4 is a master effect on the phone, so this value would reveal a send that went there
    // instead of being dropped.
    const float master = bridge.MasterFx().GetParameter(4);
    bridge.Drums().SetSend2(0.7f);
    EXPECT_FLOAT_EQ(bridge.Drums().GetSend2(), 0.0f);
    EXPECT_FLOAT_EQ(bridge.Track(5).floatProperty(Ids::auxFader2), 0.0f);
    EXPECT_FLOAT_EQ(bridge.MasterFx().GetParameter(4), master);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StudioMixer, ::testing::Values(true, false),
                         [](const auto& layout) { return layout.param ? "Tablet" : "Phone"; });

} // namespace
