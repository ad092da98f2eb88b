#pragma once
// A tablet rig whose first stomp slot shows a model's panel from the layouts the test wrote
// into `folder` (the generated ones for the rest), with the engine's writes counted and the
// display link stepped a frame at a time.

#include "Application/Sources/Stomps/PanelFixtures.h"
#include "Application/Sources/Units/RigFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PanelFixtures {

class StompPanelTest : public testing::Test {
protected:
    static constexpr int kSection = 1;
    static constexpr double kFrame = 1.0 / 60.0;

    template <typename Panel>
    std::shared_ptr<Panel> show(int model)
    {
        rig.preferLayoutsFrom(folder.path());
        unit = rig.stomp(kSection);
        unit->selectStompAmp(model);
        return std::dynamic_pointer_cast<Panel>(unit->moduleViewController());
    }
    int writesOf(int parameter) const
    {
        return static_cast<int>(rig.engine.callsNamed("setRow " + std::to_string(parameter)).size());
    }
    void frames(int n) { rig.host().advance(kFrame * n + 1e-4); }

    Folder folder;
    RigTest::Rig rig{"pad"};
    std::shared_ptr<StompViewController> unit;
};

} // namespace PanelFixtures
