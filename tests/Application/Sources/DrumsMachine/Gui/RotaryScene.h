#pragma once
// The rotary selector on the headless host over a drum machine with a small library: "Rock"
// with two substyles of eight patterns each (pattern k is k + 1 beats long) and "Jazz" with one
// substyle of three. The selector's face sits at (100, 100) in the window; the fake screen
// controller keeps the chosen style and substyle, and takes the copies into the window.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFixture.h"
#include "Application/Sources/DrumsMachine/Gui/ArcGeometry.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsRotaryController.h"
#include "Support/UI/FakeDrumScreen.h"
#include "Support/UI/Host.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace DrumScreenTest {

namespace UI = Platform::UI;

struct RotaryScene {
    static constexpr float kFaceSide = 320;
    static constexpr UI::Point kFaceOrigin{100, 100};

    DrumTest::MachineFixture drums;
    TestSupport::UI::Host host{"pad"};
    std::vector<DrumMachineFile::Ptr> rockA = substyle("Rock", "Rock A", 8);
    std::vector<DrumMachineFile::Ptr> rockB = substyle("Rock", "Rock B", 8);
    std::vector<DrumMachineFile::Ptr> jazz = substyle("Jazz", "Jazz Brushes", 3);
    std::shared_ptr<TestSupport::UI::FakeFilesDelegate> files = std::make_shared<TestSupport::UI::FakeFilesDelegate>();
    std::shared_ptr<TestSupport::UI::FakeDragOwner> owner;
    std::shared_ptr<TestSupport::UI::FakeDrumsViewController> screen =
        std::make_shared<TestSupport::UI::FakeDrumsViewController>();
    std::shared_ptr<TWDrumsPreviewManager> previews = std::make_shared<TWDrumsPreviewManager>();
    UI::View::Ptr face = UI::View::make(UI::Rect(kFaceOrigin.x, kFaceOrigin.y, kFaceSide, kFaceSide));
    std::shared_ptr<TWDrumsRotaryController> rotary;

    explicit RotaryScene(bool fourInchOrPad = true)
    {
        drums.Install();
        files->styles = drums.root->childs();
        owner = std::make_shared<TestSupport::UI::FakeDragOwner>(host.windowPtr());
        previews->setController(screen);
        rotary = std::make_shared<TWDrumsRotaryController>(
            TWDrumsRotaryController::Setup{{kFaceSide, kFaceSide}, fourInchOrPad, 2});
        rotary->setFilesDelegate(files);
        rotary->setDragDelegate(owner);
        rotary->setPreviewManager(previews);
        previews->setRotaryController(rotary);
        host.window().addSubview(face);
        face->addSubview(rotary->view());
        rotary->selectCategoryAtIndex(0);
    }

    std::vector<DrumMachineFile::Ptr> substyle(const std::string& style, const std::string& name, int count)
    {
        static const char* const kNames[] = {"Intro", "Main A", "Main B", "Var A",
                                             "Var B", "Fill A", "Fill B", "Outro"};
        std::vector<DrumMachineFile::Ptr> patterns;
        for (int k = 0; k < count; ++k)
            patterns.push_back(drums.Groove(style, name, name + " " + kNames[k] + ".m4a", 120, k + 1));
        return patterns;
    }

    // A point of the ring in window coordinates.
    static UI::Point at(float degrees, float radius)
    {
        return ArcGeometry::polarPoint({kFaceOrigin.x + kFaceSide / 2, kFaceOrigin.y + kFaceSide / 2}, degrees, radius);
    }
    // The middle of the segment that carries a pattern index.
    UI::Point onTag(int tag)
    {
        const auto& arc = segment(tag);
        return at(arc.arcMidDegrees(), (arc.arcInnerRadius() + arc.arcOuterRadius()) / 2);
    }
    TWArcButton& segment(int tag)
    {
        for (const auto& arc : rotary->patternsCircle())
            if (arc->tag() == tag)
                return *arc;
        throw std::out_of_range("no segment carries pattern " + std::to_string(tag));
    }
};

} // namespace DrumScreenTest
