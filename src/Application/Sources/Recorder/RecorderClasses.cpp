// The recorder's outlets and actions, as its layouts name them.

#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderBrowserItem.h"
#include "Application/Sources/Recorder/RecorderEditName.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "Application/Sources/Recorder/TapeCassetteView.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"

#include <string>

using Platform::UI::ClassRegistry;
using Platform::UI::Control;

namespace {

using R = RecorderViewController;

// The outlets named NAME1 to NAME8, one per track.
template <typename V>
void addTrackOutlets(ClassRegistry& registry, const std::string& name,
                     std::array<std::shared_ptr<V>, R::kTracks> R::*member)
{
    // Layout names count from 1 and the array from 0: i = 0 registers "mpAnalogMeter1" for element
    // 0, i = 7 "mpAnalogMeter8" for element 7. The lambda copies member and i because it runs
    // after the loop has ended.
    for (int i = 0; i < R::kTracks; ++i)
        registry.addOutlet("RecorderViewController", name + std::to_string(i + 1),
                           [member, i](Platform::UI::Responder& owner, const Platform::UI::View::Ptr& view) {
                               auto* recorder = dynamic_cast<R*>(&owner);
                               // The cast gives null both for a null view and for a view of
                               // another type, so the next test has to look at the view as well to
                               // tell the two apart.
                               auto cast = std::dynamic_pointer_cast<V>(view);
                               // A null view passes this test and clears the outlet. A view of the
                               // wrong type, or an owner that is not a recorder, is refused before
                               // the array is touched, so the element keeps its earlier value.
                               if (!recorder || (view && !cast))
                                   return false;
                               (recorder->*member)[static_cast<std::size_t>(i)] = std::move(cast);
                               return true;
                           });
}

// Wraps a method without arguments as a free function that drops the sender. Since the method is a
// template argument, each wrapper has the same signature, which lets plainActions hold them all in
// one array of function pointers.
template <void (R::*Method)()>
void plain(R& recorder, Control*)
{
    (recorder.*Method)();
}

} // namespace

// Also registers the row, browser, name editor and custom views, so one call covers the classes
// used together with the recorder. The strings are matched by name against the layouts: renaming a
// member here is free, but changing its string breaks the link to the layout.
void RecorderViewController::registerClass(ClassRegistry& registry)
{
    registerWidgetClasses(registry);
    RecorderBrowserItem::registerClass(registry);
    RecorderBrowser::registerClass(registry);
    RecorderEditName::registerClass(registry);
    registry.addClass<CircleCropView>("CircleCropView", "View");
    registry.addClass<TapeCassetteView>("TapeCassetteView", "View");
    // addTrackOutlets spells this class name out itself, so the two strings must stay the same or
    // the track outlets end up under another class.
    const std::string name = "RecorderViewController";
    registry.addClass<R>(name, "ViewController");
    // Each outlet is a shared pointer that stays null when the loaded layout has no view of that
    // name. Code using one has to test it first, as RecorderDrumHost does with playButton and
    // documentNameLabel.
    registry.addOutlet(name, "playButton", &R::playButton);
    registry.addOutlet(name, "recordButton", &R::recordButton);
    registry.addOutlet(name, "rewindButton", &R::rewindButton);
    registry.addOutlet(name, "metronomeButton", &R::metronomeButton);
    registry.addOutlet(name, "metronomeImage", &R::metronomeImage);
    registry.addOutlet(name, "mpBPMButton", &R::mpBPMButton);
    registry.addOutlet(name, "mpBPMLabel", &R::mpBPMLabel);
    registry.addOutlet(name, "mpLoopButton", &R::mpLoopButton);
    registry.addOutlet(name, "mpLoopInButton", &R::mpLoopInButton);
    registry.addOutlet(name, "mpLoopOutButton", &R::mpLoopOutButton);
    registry.addOutlet(name, "loopPopoverButton", &R::loopPopoverButton);
    registry.addOutlet(name, "mpLoopBar", &R::mpLoopBar);
    registry.addOutlet(name, "timeCursor", &R::timeCursor);
    registry.addOutlet(name, "timeCursorFine", &R::timeCursorFine);
    registry.addOutlet(name, "timeMarker", &R::timeMarker);
    registry.addOutlet(name, "timeLabel", &R::timeLabel);
    registry.addOutlet(name, "timeDigits", &R::timeDigits);
    registry.addOutlet(name, "documentNameLabel", &R::documentNameLabel);
    registry.addOutlet(name, "tape", &R::tape);
    registry.addOutlet(name, "padTapeStrip", &R::padTapeStrip);
    registry.addOutlet(name, "padWheelLeft", &R::padWheelLeft);
    registry.addOutlet(name, "padWheelRight", &R::padWheelRight);
    registry.addOutlet(name, "padRecMechanism", &R::padRecMechanism);
    registry.addOutlet(name, "mpBottomBar", &R::mpBottomBar);
    registry.addOutlet(name, "mpTransportBar", &R::mpTransportBar);
    registry.addOutlet(name, "mpMetersScrollView", &R::mpMetersScrollView);
    registry.addOutlet(name, "mpMeterView", &R::mpMeterView);
    registry.addOutlet(name, "mpMeterView2", &R::mpMeterView2);
    registry.addOutlet(name, "mpMeterViewBackground", &R::mpMeterViewBackground);
    registry.addOutlet(name, "mpMeterViewBackground2", &R::mpMeterViewBackground2);
    registry.addOutlet(name, "mixer", &R::mixer);
    registry.addOutlet(name, "mixerScrollView", &R::mixerScrollView);
    registry.addOutlet(name, "mixerScroller", &R::mixerScroller);
    registry.addOutlet(name, "mixerBackground", &R::mixerBackground);
    registry.addOutlet(name, "mixerBackground2", &R::mixerBackground2);
    registry.addOutlet(name, "mixerCoverImage", &R::mixerCoverImage);
    registry.addOutlet(name, "mpMixerButton", &R::mpMixerButton);
    registry.addOutlet(name, "mpCopyButton", &R::mpCopyButton);
    registry.addOutlet(name, "mpPasteButton", &R::mpPasteButton);
    registry.addOutlet(name, "bounceButton", &R::bounceButton);
    registry.addOutlet(name, "copypastePopoverButton", &R::copypastePopoverButton);
    registry.addOutlet(name, "browserOpenButton", &R::browserOpenButton);
    registry.addOutlet(name, "mpMasterButton", &R::mpMasterButton);
    registry.addOutlet(name, "padSliderSelector", &R::padSliderSelector);
    registry.addOutlet(name, "slidePanelTitles", &R::slidePanelTitles);
    // The view type is deduced from the array handed in, so each of these three families accepts
    // just views of its own element type. The string is the stem to which the track number is
    // added.
    addTrackOutlets(registry, "mpAnalogMeter", &R::mpAnalogMeters);
    addTrackOutlets(registry, "recArmLed", &R::metersRecArmLeds);
    addTrackOutlets(registry, "trackLabel", &R::trackLabels);

    // Actions whose methods take no argument. Their selectors carry no colon, while those
    // registered below the loop end in one; the colon is part of the name, so a layout must spell
    // it the same way. A new action without a sender needs one row here and nothing else.
    const std::pair<const char*, void (*)(R&, Control*)> plainActions[] = {
        {"hitPlay", &plain<&R::hitPlay>},
        {"hitRec", &plain<&R::hitRec>},
        {"hitRewind", &plain<&R::hitRewind>},
        {"hitMetro", &plain<&R::hitMetro>},
        {"hitBPM", &plain<&R::hitBPM>},
        {"hitLoop", &plain<&R::hitLoop>},
        {"hitLoopIn", &plain<&R::hitLoopIn>},
        {"hitLoopOut", &plain<&R::hitLoopOut>},
        {"hitMixer", &plain<&R::hitMixer>},
        {"hitMaster", &plain<&R::hitMaster>},
        {"onCleanAll", &plain<&R::onCleanAll>},
        {"hitCopy", &plain<&R::hitCopy>},
        {"hitPaste", &plain<&R::hitPaste>},
        {"hitBounce", &plain<&R::hitBounce>},
        {"hitBrowser", &plain<&R::hitBrowser>},
        {"hitNewDocument", &plain<&R::hitNewDocument>},
        {"hitRecorderName", &plain<&R::hitRecorderName>},
        {"hitCopyPastePopoverButton", &plain<&R::hitCopyPastePopoverButton>},
    };
    // The init capture copies the function pointer into the lambda. A structured binding cannot be
    // captured by plain name in C++17, and a reference would dangle once this local table is gone.
    for (const auto& [selector, call] : plainActions)
        registry.addAction(name, selector, [call = call](Platform::UI::Responder& target, Control* sender) {
            // A target that is not a recorder is passed over without any call.
            if (auto* recorder = dynamic_cast<R*>(&target))
                call(*recorder, sender);
        });
    // These are handed over as member pointers, without the plain adapter, and their selectors
    // keep the trailing colon.
    registry.addAction<R>(name, "hitTimeCursor:", &R::hitTimeCursor);
    registry.addAction<R>(name, "trackRecArmHit:", &R::trackRecArmHit);
    registry.addAction<R>(name, "trackSoloHit:", &R::trackSoloHit);
    registry.addAction<R>(name, "trackMuteHit:", &R::trackMuteHit);
    registry.addAction<R>(name, "trackFxHit:", &R::trackFxHit);
    registry.addAction<R>(name, "trackVolumeHit:", &R::trackVolumeHit);
    registry.addAction<R>(name, "trackPanHit:", &R::trackPanHit);
    registry.addAction<R>(name, "trackReverbHit:", &R::trackReverbHit);
    registry.addAction<R>(name, "onTrackParamTouch:", &R::onTrackParamTouch);
}
