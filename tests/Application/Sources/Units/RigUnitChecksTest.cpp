// The panel tour's checks on the rig slots as a screen composes them, on every device: each
// slot with its panel, the phone's level strip showing a value, the amp's pictures.

#include "RigFixture.h"

#include "art/PanelChecks.h"

namespace {

using RigTest::Rig;

// Puts a stomp slot and then the amp slot in the window for each of three device and edition
// pairs, and runs the same five panel checks over each slot's view. A check returns a list of
// faults: an empty list passes, and joined turns any other into the failure message.
constexpr int kDelay = 0, kFirstAmp = 0;

std::string joined(const std::vector<std::string>& faults)
{
    std::string all;
    for (const auto& fault : faults)
        all += "\n  " + fault;
    return all;
}

TEST(RigUnitChecks, EverySlotShowsItsTextWholeAndLegibleOnEveryDevice)
{
    for (const auto& [device, edition] : {std::pair{"phone35", "tonewellfull"}, std::pair{"phone", "tonewellfull"},
                                          std::pair{"pad", "tonewellpadfull"}}) {
        // The rig installs its layout loader and image sources process-wide and undoes this in its
        // destructor, so each device gets its own rig, gone before the next is built.
        Rig rig(device, edition);
        rig.engine.parameterDisplay = "-12.5 dB";
        for (const int section : {1, 5}) {
            SCOPED_TRACE(std::string(device) + " section " + std::to_string(section));
            // The casts give both branches of the conditional the same pointer type.
            auto unit = section == 5 ? std::static_pointer_cast<UnitViewController>(rig.amp())
                                     : std::static_pointer_cast<UnitViewController>(rig.stomp(section));
            unit->selectStompAmp(section == 5 ? kFirstAmp : kDelay);
            rig.host().advance(0.2);
            rig.host().render(std::string("rig-") + device + "-section" + std::to_string(section));
            auto& view = *unit->view();
            EXPECT_TRUE(PanelChecks::textFaults(view).empty()) << joined(PanelChecks::textFaults(view));
            EXPECT_TRUE(PanelChecks::overlapFaults(view).empty()) << joined(PanelChecks::overlapFaults(view));
            EXPECT_TRUE(PanelChecks::contrastFaults(view).empty()) << joined(PanelChecks::contrastFaults(view));
            EXPECT_TRUE(PanelChecks::coveredTextFaults(view).empty()) << joined(PanelChecks::coveredTextFaults(view));
            EXPECT_TRUE(PanelChecks::unreachableControlFaults(view).empty())
                << joined(PanelChecks::unreachableControlFaults(view));
            // Both units sit at (0, 0) in the same root view, so section 1 must leave before
            // section 5 is rendered and checked.
            unit->view()->removeFromSuperview();
        }
    }
}

} // namespace
