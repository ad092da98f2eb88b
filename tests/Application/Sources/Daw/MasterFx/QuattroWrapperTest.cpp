// The four-track master effects: its rows as the mixer reads them, what is stored and
// what is refused, and the older master-effects text.

#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MasterFx/MasterFxProperties.h"
#include "Application/Sources/Daw/MasterFx/MasterFxTestSupport.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using QuattroTrack::QuattroWrapper;
namespace Props = MasterFxProperties;

namespace {

// The enum is unscoped, so its names convert to int and go straight into SetParameter and
// GetParameter. Only a braced list that mixes them with plain numbers needs int{...}, because all
// its elements must have one type.
enum Row : int {
    kTrackPan = 2,
    kTrackReverbSend = 3,
    kReverbOn = 4,
    kReverbDecay = 5,
    kMasterEqOn = 8,
    kMasterEqMid = 10
};
// +6 dB on a -15 to 15 dB row.
constexpr float kPlus6dB = 0.7f;

// The members build on one another in the order they stand: the folder holds the project's file,
// and the adapter is bound to an item of that project. Destruction runs the other way, so the
// adapter goes before the project it points into.
class Quattro : public ::testing::Test {
protected:
    void SetUp() override
    {
        adapter_.Initialize();
        adapter_.ApplyDefaults();
    }

    TestSupport::TempFolder folder_;
    std::unique_ptr<Vorn::DAW::Project> project_ = MasterFxTest::NewProject(folder_ / "song.daw");
    QuattroWrapper adapter_{MasterFxTest::MasterItem(*project_)};
};

} // namespace

TEST_F(Quattro, PanRowReadsCentreAtItsFactoryPositionAndRightAtZero)
{
    // The row runs from right to left: position 0 reads "4.0 R" and gives the DSP value 1, and 0.5
    // is the centre.
    const tParameterInfo* pan = adapter_.ParamInfo(kTrackPan);
    ASSERT_NE(pan, nullptr);
    EXPECT_FLOAT_EQ(adapter_.GetFactoryParameter(kTrackPan), 0.5f);
    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(pan, 0.5f), "C");
    EXPECT_EQ(EngineParameterMapper::UIToDisplayText(pan, 0.0f), "4.0 R");
    EXPECT_FLOAT_EQ(EngineParameterMapper::UIToDspValue(pan, 0.0f), 1.0f);
    EXPECT_STREQ(adapter_.ParamName(kReverbOn), "reverbOn");
}

TEST_F(Quattro, TrackRowsAndUnknownIndexesStoreAndAnswerNothing)
{
    // The length of the whole project as XML stands in for its content, as a newly stored property
    // would lengthen it.
    const int before = project_->getProjectRoot().toXmlString().length();
    // -1, 15 and 1000 have no row, while the reverb send has one but belongs to a track. The last
    // value is the smallest int, written as a subtraction because 2147483648 does not fit an int.
    for (const int index : {0, int{kTrackReverbSend}, -1, 15, 1000, -2147483647 - 1})
        adapter_.SetParameter(index, 0.9f);
    EXPECT_EQ(project_->getProjectRoot().toXmlString().length(), before);
    EXPECT_EQ(adapter_.GetParameter(kTrackReverbSend), 0.0f);
    for (const int index : {-1, 15, 1000}) {
        EXPECT_EQ(adapter_.ParamInfo(index), nullptr) << index;
        EXPECT_EQ(adapter_.ParamName(index), nullptr) << index;
        EXPECT_EQ(adapter_.GetDisplayText(index), "") << index;
        EXPECT_EQ(adapter_.GetFactoryParameter(index), 0.0f) << index;
    }
    EXPECT_TRUE(adapter_.IsTrackParameter(kTrackReverbSend));
    EXPECT_FALSE(adapter_.IsTrackParameter(kReverbOn));
    EXPECT_FALSE(adapter_.IsTrackParameter(-1));
}

TEST_F(Quattro, BeforeAProjectIsCurrentAChangeReachesNeitherItemNorSound)
{
    // A default-made Item belongs to no project, so these three changes have nowhere to be stored.
    // The gain at 800 Hz must stay at 0 dB although the equaliser was switched on and its middle
    // band raised.
    QuattroWrapper unbound{Vorn::DAW::Project::Item()};
    unbound.Initialize();
    unbound.SetParameter(kReverbDecay, 0.5f);
    unbound.SetParameter(kMasterEqOn, 1.0f);
    unbound.SetParameter(kMasterEqMid, kPlus6dB);
    EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(unbound, 800.0), 0.0, 0.01);

    // Bound later, the item holds only what is set from then on.
    auto project = MasterFxTest::NewProject(folder_ / "other.daw");
    unbound.SetItem(MasterFxTest::MasterItem(*project));
    EXPECT_FALSE(unbound.GetItem().getNode().hasProperty(Props::cParam_reverbDecay));
    // Both equaliser rows are set again because the values given before binding were dropped, as
    // the absent decay property shows for its row.
    unbound.SetParameter(kMasterEqOn, 1.0f);
    unbound.SetParameter(kMasterEqMid, kPlus6dB);
    EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(unbound, 800.0), 6.0, 0.1);
}

TEST_F(Quattro, OlderTextIsReadOnlyUpToItsFirstVersion)
{
    struct Case {
        const char* text;
        bool read;
        float eqOn, eqMid, decay;
    };
    const float decay = adapter_.GetFactoryParameter(kReverbDecay);
    // Text without a version element is read like version 1: in the last case -4 becomes 0 and
    // 0.25 is taken as it stands.
    const Case cases[] = {
        // A later version, or no master-effects element, changes nothing.
        {"<tonewellmasterfx><version>2</version><masterEqOn>1.000000</masterEqOn></tonewellmasterfx>", false, 0.0f,
         0.5f, decay},
        {"<masterfx><masterEqOn>1.000000</masterEqOn></masterfx>", false, 0.0f, 0.5f, decay},
        // Damaged numbers: beyond the travel the nearer end, no number the factory position.
        {"<tonewellmasterfx><version>1</version><masterEqOn>3</masterEqOn><masterEqMid>0.700000</masterEqMid>"
         "<reverbDecay>nan</reverbDecay><trackLevel>0.1</trackLevel></tonewellmasterfx>",
         true, 1.0f, 0.7f, decay},
        {"<tonewellmasterfx><masterEqMid>-4</masterEqMid><reverbDecay>0.25</reverbDecay></tonewellmasterfx>", true,
         0.0f, 0.0f, 0.25f},
    };
    for (const auto& c : cases) {
        // Each case starts from the factory positions, so a refused text must show exactly those
        // and nothing is left from the case before.
        adapter_.ApplyDefaults();
        EXPECT_EQ(adapter_.LoadFromOldXml(c.text), c.read) << c.text;
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kMasterEqOn), c.eqOn) << c.text;
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kMasterEqMid), c.eqMid) << c.text;
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kReverbDecay), c.decay) << c.text;
    }
    // The values reached the sound, not just the item.
    ASSERT_TRUE(adapter_.LoadFromOldXml(cases[2].text));
    // Case 2 leaves the equaliser on with its middle band at 0.7, which is 0.7 * 30 - 15 = 6 dB.
    // The index counts on the order of the table above, so a case put in front of it must move it.
    EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(adapter_, 800.0), 6.0, 0.1);
}
