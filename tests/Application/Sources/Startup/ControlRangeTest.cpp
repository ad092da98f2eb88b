#include "../AppEngine/AppEngineFixture.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Startup/ControlRange.h"

namespace {

class ControlRangeTest : public AppEngineTest {};

constexpr int kDelay = 0, kEmptySlot = 11, kDouble = 22, kChoir = 24;

} // namespace

// What a position may be, row by row: knobs and switches travel 0 to 1, rows whose position
// is the value itself hold their own range, and what the slot's model lacks is refused.
TEST_F(ControlRangeTest, EachRowHoldsTheRangeItsPositionMeans)
{
    KelvoAppEngine& e = Start();
    e.selectInSection(1, kDelay);
    e.selectInSection(4, kEmptySlot);
    // Named as the command line names them, whatever rows the amp keeps them in.
    const int bypass = ChainSections::kAmpBypassRow, cabinet = ChainSections::kAmpCabinetRow,
              microphone = ChainSections::kAmpMicrophoneRow;

    // Slot 2 takes one vocal effect at a time (two of them are no valid rig).
    struct Case {
        int slot2;
        int section, parameter;
        float position;
        const char* refusal; // empty: accepted
    };
    const std::vector<Case> cases = {
        {kDelay, 1, 1, 0.0f, ""}, // delay time, a knob
        {kDelay, 1, 1, 1.0f, ""},
        {kDelay, 1, 1, 1.01f, "takes positions from 0 to 1, not 1.01"},
        {kDelay, 1, 1, -0.25f, "takes positions from 0 to 1"},
        {kDelay, 1, 5, 1.0f, ""}, // tempo sync, a toggle
        {kDelay, 1, 5, 2.0f, "from 0 to 1"},
        {kDelay, 1, 6, 0.5f, "stomp slot 1 has parameters 0 to 5, not 6"},
        {kDouble, 2, 4, 3.0f, ""}, // the doubler's mode 0 to 3
        {kDouble, 2, 4, 3.5f, "from 0 to 3, not 3.5"},
        {kChoir, 2, 12, -7.0f, ""}, // a harmony interval -7 to 7
        {kChoir, 2, 12, 7.0f, ""},
        {kChoir, 2, 12, -8.0f, "from -7 to 7, not -8"},
        {kChoir, 2, 15, 3.0f, ""}, // the voice selector carries its index 0 to 3
        {kDelay, 4, 1, 0.5f, "stomp slot 4 has parameters 0 to 0"},
        {kDelay, 5, cabinet, 21.0f, ""},
        {kDelay, 5, cabinet, 22.0f, "from 0 to 21, not 22"},
        {kDelay, 5, microphone, 1.0f, ""},
        {kDelay, 5, microphone, 2.0f, "from 0 to 1, not 2"},
        {kDelay, 5, bypass, 1.0f, ""},
        {kDelay, 5, bypass, 15.0f, "from 0 to 1, not 15"},
        {kDelay, 5, 14, 0.5f, "has parameters 0 to 13, not 14"},
        {kDelay, 5, -1, 0.5f, "has parameters 0 to"},
        {kDelay, 0, 0, 0.5f, "section 0 has no controls"},
        {kDelay, 6, 0, 0.5f, "section 6 has no controls"},
    };
    for (const auto& c : cases) {
        if (e.getEffectSelectedInSection(2) != c.slot2)
            e.selectInSection(2, c.slot2);
        ASSERT_EQ(e.getEffectSelectedInSection(2), c.slot2);
        const std::string refusal = ControlRange::Refusal(*e.dspEngine(), c.section, c.parameter, c.position);
        const std::string where =
            std::to_string(c.section) + ":" + std::to_string(c.parameter) + "=" + std::to_string(c.position);
        if (!*c.refusal)
            EXPECT_EQ(refusal, "") << where;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << where << ": " << refusal;
    }
}

// What the check accepts is what the setter sets: every control of the amp, the fixed
// bypass, cabinet and microphone among them, reads back the position it was given.
TEST_F(ControlRangeTest, ACheckedControlIsTheControlThatIsSet)
{
    KelvoAppEngine& e = Start();
    for (int control = 0; control <= ChainSections::kAmpMicrophoneRow; ++control) {
        SCOPED_TRACE(control);
        const float position = control == ChainSections::kAmpCabinetRow ? 15.0f : 1.0f;
        ASSERT_EQ(ControlRange::Refusal(*e.dspEngine(), 5, control, position), "");
        e.setParameter(control, position, 5);
        EXPECT_EQ(e.getParameter(control, 5), position);
    }
    const int cabinetRow = e.dspEngine()->DspGetCabIndexForAmpInSection(5);
    EXPECT_EQ(e.dspEngine()->DspGetLastForParameter(5, cabinetRow)->value.load(), 15.0f);
}
