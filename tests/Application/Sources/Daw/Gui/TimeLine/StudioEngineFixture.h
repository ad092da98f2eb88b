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
    // The window of a device model ("pad", "phone", "phone35").
    explicit StudioEngineFixture(const std::string& model = "pad") : host(model) {}
    ~StudioEngineFixture() override
    {
        engine.studioEngineAnswer = nullptr;
        studio.setProject(nullptr);
    }

    // Opens the project: one audio track per entry of `clips`, holding those clip elements.
    // `playlist` replaces attributes of the "Playlist" item (projectLength="3600"
    // playlistBpm="120" loopStart="0.0" loopEnd="705600.0" by default).
    void Open(const std::vector<std::string>& clips, bool drums, const std::string& playlist = {})
    {
        std::vector<StudioTest::TrackSpec> specs(clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i)
            specs[i].children = clips[i];
        auto xml = StudioTest::ProjectXml(specs, drums);
        if (!playlist.empty()) {
            const std::string from =
                "projectLength=\"3600\" playlistBpm=\"120\" loopStart=\"0.0\" loopEnd=\"705600.0\"";
            xml.replace(xml.find(from), from.size(), playlist);
        }
        project = StudioTest::WriteProject(folder.Path(), xml);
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
