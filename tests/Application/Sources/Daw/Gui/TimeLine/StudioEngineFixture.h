#pragma once
// A studio engine with small stand-in track nodes on a project written for the test (audio
// tracks with the clips given, optionally the drums channel), served to the screens through
// the fake engine, with the timeline's manager and a headless window.

#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/EngineTestRig.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"
#include "TimeLineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace StudioScreenTest {

namespace Ids = Vorn::DAW::ProjectIds;

class StudioEngineFixture : public TimeLineTest::TimeLineFixture {
protected:
    ~StudioEngineFixture() override
    {
        engine.studioEngineAnswer = nullptr;
        studio.setProject(nullptr);
    }

    // Opens the project: one audio track per entry of `clips`, holding those clip elements.
    void Open(const std::vector<std::string>& clips, bool drums)
    {
        std::vector<StudioTest::TrackSpec> specs(clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i)
            specs[i].children = clips[i];
        project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(specs, drums));
        studio.initEngine();
        studio.setNodesFactory(&nodes);
        studio.setProject(project.get());
        engine.studioEngineAnswer = &studio;
    }
    Vorn::DAW::Project::Item Track(int i) { return project->getMainGroup().findItemWithName("Core").getChild(i); }

    TestSupport::TempFolder folder;
    TestSupport::UI::Host host;
    std::unique_ptr<Vorn::DAW::Project> project;
    Vorn::DAW::Engine studio;
    DawTest::TestNodes nodes{studio};
};

} // namespace StudioScreenTest
