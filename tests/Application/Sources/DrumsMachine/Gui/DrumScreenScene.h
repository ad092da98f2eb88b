#pragma once
// The drum screen on the headless host over the real drum machine and a small library:
// "Rock" with one substyle of eight 4-beat patterns (the fills, 5 and 6, one beat long) and
// "Jazz" with one substyle of two. A scripted studio stands in for the drum machine's host:
// its transport, loop, tempo taps, mix and exported files. The screen sits at the window's
// origin, shown as the tablet's popover shows it.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFixture.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <memory>
#include <string>
#include <vector>

namespace DrumScreenTest {

namespace UI = Platform::UI;

// The drum machine's host: everything it is told, and what a test makes it answer.
class ScriptedStudio : public DrumEngineDelegate {
public:
    void onDrumEngineTransportPlay(DrumMachine*) override { playing = true; }
    void onDrumEngineTransportStop(DrumMachine*) override { playing = false; }
    bool onDrumEngineTransportIsPlaying(DrumMachine*) override { return playing; }
    void onDrumEngineTransportSetHead(DrumMachine*, int frame) override { heads.push_back(frame); }
    void onDrumEngineLoopSetActive(DrumMachine*, bool on, int in, int out) override
    {
        loopActive = on;
        loopIn = on ? in : -1;
        loopOut = on ? out : -1;
    }
    void onDrumEngineLoopGetActive(DrumMachine*, bool* active, int* in, int* out) override
    {
        if (active)
            *active = loopActive;
        if (in)
            *in = loopIn;
        if (out)
            *out = loopOut;
    }
    void onDrumEngineBpmTapTempo(DrumMachine*) override { ++taps; }
    void onDrumEngineBpmUpdated(DrumMachine*) override { ++tempoPropagations; }
    void onDrumEngineSetVolume(DrumMachine*, float v) override { volume = v; }
    void onDrumEngineSetSend1(DrumMachine*, float v) override { send1 = v; }
    void onDrumEngineSetSend2(DrumMachine*, float v) override { send2 = v; }
    float onDrumEngineGetVolume(DrumMachine*) override { return volume; }
    float onDrumEngineGetSend1(DrumMachine*) override { return send1; }
    float onDrumEngineGetSend2(DrumMachine*) override { return send2; }
    void onDrumEngineSetSolo(DrumMachine*, bool on) override { solo = on; }
    void onDrumEngineSetMute(DrumMachine*, bool on) override { mute = on; }
    bool onDrumEngineGetSolo(DrumMachine*) override { return solo; }
    bool onDrumEngineGetMute(DrumMachine*) override { return mute; }
    float onDrumEngineGetLevel(DrumMachine*) override { return level; }
    bool onDrumEngineIsRecording(DrumMachine*) override { return recording; }
    void onDrumEngineFileRenderedAtPath(DrumMachine*, const std::string& path) override { exported.push_back(path); }

    bool playing = false, loopActive = false, solo = false, mute = false, recording = false;
    int loopIn = -1, loopOut = -1, taps = 0, tempoPropagations = 0;
    float volume = 0.7f, send1 = 0.2f, send2 = 0.3f, level = 0;
    std::vector<int> heads;
    std::vector<std::string> exported;
};

// Passes every call on to the screen and counts the song's activations (each one render).
class CountingDelegate : public DrumMachineDelegate {
public:
    explicit CountingDelegate(DrumMachineDelegate& screen) : screen_(screen) {}
    void onDrumMachineSequenceChanged(DrumMachine* m) override
    {
        ++renders;
        screen_.onDrumMachineSequenceChanged(m);
    }
    void onDrumMachineSequenceReloaded(DrumMachine* m) override { screen_.onDrumMachineSequenceReloaded(m); }
    void onDrumMachineTransportChanged(DrumMachine* m) override { screen_.onDrumMachineTransportChanged(m); }
    void onDrumMachineStartsRender(DrumMachine* m) override { screen_.onDrumMachineStartsRender(m); }
    void onDrumMachineEndsRender(DrumMachine* m) override { screen_.onDrumMachineEndsRender(m); }
    void onDrumMachineRenderProgress(DrumMachine* m, float p) override { screen_.onDrumMachineRenderProgress(m, p); }
    void onDrumMachineUpdatedBpm(DrumMachine* m) override { screen_.onDrumMachineUpdatedBpm(m); }
    void onDrumMachineRefreshProject(DrumMachine* m) override { screen_.onDrumMachineRefreshProject(m); }
    int renders = 0;

private:
    DrumMachineDelegate& screen_;
};

// The main screen's side: what it was told, and whether the studio shows.
class FakeScreenHost : public IDrumsScreenHost {
public:
    void drumsPopoverClosed() override { ++popoverClosings; }
    bool isStudioShown() override { return studioShown; }
    void displayTipsIfNecessary(const std::string& page) override { tipPages.push_back(page); }
    int popoverClosings = 0;
    bool studioShown = false;
    std::vector<std::string> tipPages;
};

struct DrumScreenScene {
    DrumTest::MachineFixture drums;
    TestSupport::UI::Host host;
    ScriptedStudio studio;
    Platform::HeadlessAlertSink alerts;
    NXRandom random{7};
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    std::shared_ptr<FakeScreenHost> mainScreen = std::make_shared<FakeScreenHost>();
    std::vector<DrumMachineFile::Ptr> rock, jazz;
    std::shared_ptr<TWDrumsViewController> screen;

    // Without sounds the test hands the library over itself, later.
    explicit DrumScreenScene(const std::string& model = "pad", bool studioShown = false, bool soundsLoaded = true)
        : host(model)
    {
        static const char* const kNames[] = {"Intro", "Main A", "Main B", "Var A",
                                             "Var B", "Fill A", "Fill B", "Outro"};
        for (int k = 0; k < 8; ++k)
            rock.push_back(drums.Groove("Rock", "Rock Straight", std::string("Rock ") + kNames[k] + ".m4a", 120,
                                        k == 5 || k == 6 ? 1 : 4));
        for (int k = 0; k < 2; ++k)
            jazz.push_back(drums.Groove("Jazz", "Jazz Brushes", std::string("Jazz ") + kNames[k] + ".m4a", 120, 4));
        if (soundsLoaded)
            drums.Install();
        drums.machine->engineDelegate = &studio;
        drums.machine->setCurrentDisplayedStyle(0);
        mainScreen->studioShown = studioShown;
        const bool pad = model == "pad";
        screen = std::make_shared<TWDrumsViewController>(TWDrumsViewController::Setup{pad, model != "phone35", 2},
                                                         alerts, random);
        screen->setMainViewController(main);
        screen->setScreenHost(mainScreen);
        screen->setDrumMachine(drums.machine.get());
        host.window().addSubview(screen->view());
        if (pad)
            screen->viewInPopoverDidShow();
        settle();
    }
    ~DrumScreenScene()
    {
        drums.machine->waitForWorkQueue();
        drums.machine->delegate = nullptr;
    }

    DrumMachine& model() { return *drums.machine; }

    // Whether the song renders when asked now: an activation lock left taken holds every
    // later render back.
    bool lockIsFree()
    {
        CountingDelegate probe(*screen);
        auto* const previous = model().delegate;
        model().delegate = &probe;
        model().activateSequence();
        model().delegate = previous;
        settle();
        return probe.renders == 1;
    }

    // Lets the drum machine's work queue finish and the main thread take what it posted.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            drums.machine->waitForWorkQueue();
            host.advance(0);
        }
    }

    // The song becomes these patterns, and the screen shows it.
    void song(const std::vector<DrumMachineFile::Ptr>& patterns)
    {
        model().setSequenceActivationLock(true);
        model().clearAll();
        for (const auto& pattern : patterns)
            model().sequenceAddFile(pattern);
        model().setSequenceActivationLock(false);
        screen->onDrumMachineSequenceReloaded(&model());
        settle();
        host.advance(0.3); // the strip's layout
    }

    std::vector<DrumMachineFile::Ptr> songFiles()
    {
        std::vector<DrumMachineFile::Ptr> files;
        for (const auto& slot : model().sequenceList())
            files.push_back(slot.snap->file());
        return files;
    }

    SequenceScrollView& strip() { return *screen->sequenceScrollView(); }
    ScrollViewItem& slot(std::size_t i) { return *strip().items().at(i); }

    // A zone of the strip (its slots, gaps or fill zones) as a window point at its middle.
    UI::Point inWindow(const SequenceScrollView& where, const UI::Rect& zone)
    {
        return where.convertPointTo({zone.midX(), zone.midY()}, &host.window());
    }

    // A floating copy of the item with its middle at the window point, as a drag leaves it.
    std::shared_ptr<DraggableSurface> copyAt(const std::shared_ptr<DraggableItem>& item, UI::Point centre)
    {
        auto copy = DraggableSurface::draggableCloneOfItem(item, true);
        host.window().addSubview(copy);
        copy->setFrame(UI::Rect(centre.x - 10, centre.y - 10, 20, 20));
        return copy;
    }

    // A pattern lifted off the rotary, carried by a plain item as the ring's copies are.
    static std::shared_ptr<DraggableItem> carrier(const DrumMachineFile::Ptr& file)
    {
        auto item = std::make_shared<DraggableItem>();
        item->setFrame(UI::Rect(0, 0, 40, 40));
        item->setRef(file);
        return item;
    }

    bool drop(const std::shared_ptr<DraggableItem>& item, UI::Point centre)
    {
        auto copy = copyAt(item, centre);
        const bool taken = screen->onItemHasBeenDropped(*copy);
        copy->removeFromSuperview();
        settle();
        return taken;
    }
};

} // namespace DrumScreenTest
