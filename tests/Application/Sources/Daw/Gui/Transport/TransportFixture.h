/*
 * Sets up a transport bar that tests can work by touch and then check against a real engine and
 * project. Touches enter at the host in window coordinates, reach a button and call the bar's
 * action by its selector name; the action then acts on the engine, the recorder or the timeline.
 * Project edits go through the undo manager, whose notices wait until the message loop runs, so a
 * test calls deliver() before it looks at what they change.
 */
#pragma once
// The studio's transport bar on the headless host over a real studio engine (its transport
// and an eight-track project with its undo manager), the fake facade's tempo and metronome,
// a recorder screen without a studio (its transport calls do nothing) and the recording
// studio screen controller. The bar's buttons are made here and placed in a row, as a
// layout would place them.

#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "../NoLayouts.h"
#include "DAW/Engine.h"
#include "DAW/Transport.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeTimeLineViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace TransportTest {

using Platform::UI::Rect;

// The bar and the engine are given plain pointers to other members, so the order of the members is
// part of the design: they are destroyed from the last to the first, the message loop at the very
// end.
struct TransportBar {
    // The tablet flag wins when the host's device is chosen: with it set, fourInch makes no
    // difference there, though both flags still reach the two controllers.
    explicit TransportBar(bool tablet = true, bool fourInch = false)
        : host(tablet     ? "pad"
               : fourInch ? "phone"
                          : "phone35")
    {
        studio.initEngine();
        project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(StudioTest::Tracks(8), true));
        studio.setProject(project.get());
        engine.studioEngineAnswer = &studio;
        engine.scriptBpm(120);
        timeline.view = Platform::UI::View::make({0, 0, 320, 480});
        recorder = std::make_shared<RecorderViewController>(RecorderViewController::Setup{tablet, fourInch, nullptr});
        bar = std::make_shared<TransportViewController>(TransportViewController::Setup{tablet, fourInch});
        bar->playButton = std::make_shared<UXSwitch>();
        bar->recordButton = std::make_shared<UXSwitch>();
        bar->rewindButton = std::make_shared<UXRowButton>();
        bar->metronomeButton = std::make_shared<UXSwitch>();
        bar->metronomeImage = Platform::UI::ImageView::make({});
        bar->bpmButton = std::make_shared<UXButton>();
        bar->bpmLabel = Platform::UI::Label::make({});
        bar->navigatorButton = std::make_shared<UXSwitch>();
        bar->gridButton = std::make_shared<UXSwitch>();
        bar->undoButton = std::make_shared<UXButton>();
        bar->redoButton = std::make_shared<UXButton>();
        bar->browserButton = std::make_shared<UXButton>();
        bar->scrollView = Platform::UI::ScrollView::make({0, 0, 1024, 80});
        bar->setRecorderViewController(recorder.get());
        bar->setTimeLineViewController(&timeline);
        auto root = std::make_shared<Platform::UI::ViewController>();
        host.setRoot(root);
        root->view()->addSubview(bar->view());
        bar->view()->setFrame({0, 600, 1024, 80});
        bar->view()->addSubview(bar->scrollView);
        float x = 0;
        for (const auto& button : std::initializer_list<std::shared_ptr<UXButton>>{
                 bar->recordButton, bar->playButton, bar->rewindButton, bar->metronomeButton, bar->bpmButton,
                 bar->navigatorButton, bar->gridButton, bar->undoButton, bar->redoButton, bar->browserButton}) {
            // Buttons are 70 wide with 5 between them, so the tenth ends at 9 x 75 + 70 = 745,
            // inside the 1,024 points of the scroll view: each can be tapped without scrolling.
            button->setFrame({x, 3, 70, 40});
            bar->scrollView->addSubview(button);
            x += 75;
        }
        // As the layouts wire them: switches on a value change, buttons on a tap.
        const std::pair<std::shared_ptr<UXButton>, const char*> actions[] = {
            {bar->recordButton, "hitRec"},       {bar->playButton, "hitPlay"}, {bar->rewindButton, "hitRewind"},
            {bar->metronomeButton, "hitMetro"},  {bar->bpmButton, "hitBpm"},   {bar->navigatorButton, "hitNavigator"},
            {bar->gridButton, "hitGrid"},        {bar->undoButton, "hitUndo"}, {bar->redoButton, "hitRedo"},
            {bar->browserButton, "hitBrowser:"},
        };
        // The kind of event follows from the button's type, so a new switch in the table needs no
        // extra flag. The expectation reports a selector the bar doesn't accept here, instead of
        // as a dead button in some later test.
        for (const auto& [button, selector] : actions) {
            const bool isSwitch = std::dynamic_pointer_cast<UXSwitch>(button) != nullptr;
            EXPECT_TRUE(button->addTarget(bar, selector,
                                          isSwitch ? Platform::UI::kValueChanged : Platform::UI::kTouchUpInside));
        }
        bar->metronomeImage->setFrame(bar->metronomeButton->frame());
        bar->scrollView->addSubview(bar->metronomeImage);
        // This comes after the buttons, the recorder and the timeline are in place, since the bar
        // shows the project's state through them. Calls made during setup are then dropped, so a
        // test sees only its own.
        bar->rebuildFromProject();
        engine.calls.clear();
    }
    // The bar goes first, while all it points to is still alive. The engine then lets go of the
    // project, which is declared after it and so destroyed before it.
    ~TransportBar()
    {
        bar.reset();
        studio.setProject(nullptr);
    }

    float tempo() const { return static_cast<const IStudioTransport&>(engine).getBpm(); }
    Vorn::DAW::Transport& transport() { return *studio.getTransport(); }
    static Platform::UI::Point centre(const Platform::UI::View& view)
    {
        const auto b = view.bounds();
        return view.convertPointTo({b.midX(), b.midY()}, nullptr);
    }
    // The second that passes first keeps this tap from running together with an earlier touch.
    void tap(const Platform::UI::View& view)
    {
        host.advance(1.0);
        host.tap(centre(view));
    }
    void hold(const Platform::UI::View& view, double seconds)
    {
        host.advance(1.0);
        host.press(centre(view));
        host.advance(seconds);
        host.release(centre(view));
    }
    // An undoable edit of the project, as a clip move would make.
    void edit(int value)
    {
        // A new transaction makes each edit a separate undo step. Pass a value that differs from
        // the last one: setting a property to what it already holds changes nothing and leaves
        // nothing to undo.
        project->newTransaction("Move Clip");
        project->getMainGroup().getNode().setProperty("testValue", value, project->getUndoManager());
    }
    // The undo manager's notices arrive on the message loop.
    void deliver() { loop.RunFor(std::chrono::milliseconds(30)); }

    TestSupport::MessageLoop loop;
    StudioControlsTest::NoLayouts noLayouts;
    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::TempFolder folder;
    Vorn::DAW::Engine studio;
    std::unique_ptr<Vorn::DAW::Project> project;
    TestSupport::UI::FakeTimeLineViewController timeline;
    std::shared_ptr<RecorderViewController> recorder;
    std::shared_ptr<TransportViewController> bar;
};

} // namespace TransportTest
