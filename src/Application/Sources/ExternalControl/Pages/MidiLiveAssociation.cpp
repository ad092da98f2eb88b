#include "Application/Sources/ExternalControl/Pages/MidiLiveAssociation.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"

using namespace Platform::UI;

namespace {
const Color kReceivedColor = Color::rgba(1.0f, 0.7f, 0.3f, 1.0f);
constexpr const char* kIconImage = "MidiLearnIcon";
constexpr const char* kIconLitImage = "MidiLearnIconOn";
} // namespace

MidiLiveAssociation::MidiLiveAssociation(bool tablet) : ViewController("MidiLiveAssociation"), tablet_(tablet) {}

void MidiLiveAssociation::viewDidLoad()
{
    const auto root = view();
    mpGrayView = View::make(root->bounds());
    // A phone's ground fills the overlay wherever it is placed; a tablet's stays the screen.
    if (!tablet_)
        mpGrayView->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    mpGrayView->setBackgroundColor(Color::white(0, 0.6f));
    mpNotificationView = View::make({0, 0, kMessageSize.width, kMessageSize.height});
    mpNotificationView->setBackgroundColor(Color::white(0.15f, 0.9f));
    mpIcon = ImageView::make(UXImagesPool::shared().imageNamed(kIconImage));
    mpIcon->setHighlightedImage(UXImagesPool::shared().imageNamed(kIconLitImage));
    mpIcon->setFrame({(kMessageSize.width - 50) / 2, 20, 50, 50});
    mpIcon->setContentMode(ContentMode::Center);
    opInProgressLabel = Label::make({10, 90, kMessageSize.width - 20, 30});
    opInProgressLabel->setTextAlignment(TextAlignment::Center);
    opInProgressLabel->setTextColor(Color::white(1));
    opInProgressLabel->setBackgroundColor(Color::clear());
    mpNotificationView->addSubview(mpIcon);
    mpNotificationView->addSubview(opInProgressLabel);
    root->addSubview(mpGrayView);

    mpGrayView->addSubview(mpNotificationView);
    if (tablet_) {
        mpGrayView->setFrame({0, 0, kTabletSize.width, kTabletSize.height});
        mpGrayView->setCenter({kTabletSize.width / 2, kTabletSize.height / 2});
    }
    const Rect ground = mpGrayView->bounds();
    mpNotificationView->setCenter({ground.midX(), ground.midY()});
    mpNotificationView->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin |
                                            kFlexibleBottomMargin);
    auto tap = std::make_shared<TapGestureRecognizer>();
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
    hide_.start(kHideDelaySeconds, false, [this] { hideDelayed(); });
}

void MidiLiveAssociation::onCancel()
{
    auto& control = IExternalControl::shared();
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
    if (auto onClose = std::move(onClose_))
        onClose();
}
