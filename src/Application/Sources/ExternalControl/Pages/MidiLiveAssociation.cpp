/*
 * Shows the state of a running learn and makes sure the overlay goes through one exit. A received
 * control leads through hideTimed() and a short timer, a tap through onCancel(), and both end in
 * hideDelayed(), which removes the view and then tells the owner. Views the layout did not supply
 * are built in viewDidLoad(), so the other methods can use them unchecked once the view has
 * loaded.
 */
#include "Application/Sources/ExternalControl/Pages/MidiLiveAssociation.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"

using namespace Platform::UI;

namespace {
const Color kReceivedColor = Color::rgba(1.0f, 0.7f, 0.3f, 1.0f);
} // namespace

void MidiLiveAssociation::registerClass(ClassRegistry& registry)
{
    using Self = MidiLiveAssociation;
    registry.defineClass(kClassName, "ViewController");
    registry.addOutlet(kClassName, "mpGrayView", &Self::mpGrayView);
    registry.addOutlet(kClassName, "mpNotificationView", &Self::mpNotificationView);
    registry.addOutlet(kClassName, "opInProgressLabel", &Self::opInProgressLabel);
    registry.addOutlet(kClassName, "mpIcon", &Self::mpIcon);
}

MidiLiveAssociation::MidiLiveAssociation(bool tablet) : ViewController(kClassName), tablet_(tablet)
{
    // Runs for every overlay made, so the registration has to bear repeated calls.
    registerExternalControlClasses();
}

void MidiLiveAssociation::viewDidLoad()
{
    // A layout that failed to load still gives an overlay that waits and can be cancelled.
    const auto root = view();
    if (!mpGrayView) {
        mpGrayView = View::make(root->bounds());
        mpGrayView->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        root->addSubview(mpGrayView);
    }
    if (!mpNotificationView)
        mpNotificationView = View::make({0, 0, kMessageSize.width, kMessageSize.height});
    if (!opInProgressLabel) {
        // In the 240-wide box this leaves 10 on either side of a label 220 wide.
        opInProgressLabel = Label::make({10, 90, kMessageSize.width - 20, 30});
        mpNotificationView->addSubview(opInProgressLabel);
    }
    if (!mpIcon) {
        mpIcon = ImageView::make();
        mpNotificationView->addSubview(mpIcon);
    }
    // Loaded or made here, the message box goes into the grey view, as it is centred in that
    // view's bounds below.
    mpGrayView->addSubview(mpNotificationView);
    if (tablet_) {
        // A tablet's ground stays the screen wherever the overlay is placed.
        mpGrayView->setAutoresizingMask(kAutoresizingNone);
        mpGrayView->setFrame({0, 0, kTabletSize.width, kTabletSize.height});
        mpGrayView->setCenter({kTabletSize.width / 2, kTabletSize.height / 2});
    }
    // Read after the tablet branch, which may resize the ground; at 1024 by 768 the centre is 512,
    // 384.
    const Rect ground = mpGrayView->bounds();
    mpNotificationView->setCenter({ground.midX(), ground.midY()});
    // With all four margins flexible, the box keeps its size and stays centred when the ground is
    // resized.
    mpNotificationView->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin |
                                            kFlexibleBottomMargin);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The action holds a plain pointer to this controller, which must therefore live as long as
    // the grey view can be tapped.
    tap->addAction([this](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            onCancel();
    });
    mpGrayView->addGestureRecognizer(tap);
    opInProgressLabel->setText(kWaitingText);
}

void MidiLiveAssociation::hideTimed()
{
    view(); // a first call loads the views
    opInProgressLabel->setText(kReceivedText);
    opInProgressLabel->setTextColor(kReceivedColor);
    mpIcon->setHighlighted(true);
    // The timer fires once; a tap within the half second gets to hideDelayed() first and stops it.
    hide_.start(kHideDelaySeconds, false, [this] { hideDelayed(); });
}

void MidiLiveAssociation::onCancel()
{
    auto& control = IExternalControl::shared();
    // At most one learn is cancelled. When neither runs, as may be the case after a control was
    // received, the overlay simply goes.
    if (control.midiLearnActive())
        control.midiLearnCancel();
    else if (control.midiSettingLearnActive())
        control.midiSettingLearnCancel();
    hideDelayed();
}

void MidiLiveAssociation::hideDelayed()
{
    hide_.stop();
    if (isViewLoaded())
        view()->removeFromSuperview();
    // The callback is moved to a local because it may let go of this overlay while it runs; no
    // member is touched after the call.
    if (auto onClose = std::move(onClose_))
        onClose();
}
