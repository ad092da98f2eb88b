/*
 * Holds one tape time in seconds, position_, and derives both hub angles from it afresh, so
 * rounding errors do not build up in the rotation. The time is set from outside by setPosition or
 * advanced by playTick while the view's own timer runs. Layout places the parts and then applies
 * the same time again, so a resize does not lose the angle.
 */
#include "Application/Sources/Recorder/TapeCassetteView.h"

#include <numbers>

using Platform::UI::AffineTransform;

TapeCassetteView::TapeCassetteView()
    : tape1(std::make_shared<CircleCropView>()), tape2(std::make_shared<CircleCropView>()),
      rotor1(std::make_shared<Platform::UI::ImageView>()), rotor2(std::make_shared<Platform::UI::ImageView>())
{
    setUserInteractionEnabled(false);
    for (const auto& reel : {tape1, tape2}) {
        reel->setBackgroundColor(Platform::UI::Color{0.23f, 0.16f, 0.1f, 1.0f});
        reel->applyDiameter(kTapeDiameter);
    }
    for (const auto& rotor : {rotor1, rotor2})
        rotor->setBackgroundColor(Platform::UI::Color{0.85f, 0.85f, 0.8f, 1.0f});
    applyTapeRotationForSeconds(0);
}

void TapeCassetteView::awakeFromLayout()
{
    View::awakeFromLayout();
    layoutSubviews();
}

void TapeCassetteView::layoutSubviews()
{
    // The parts join the view once it is shared.
    if (!tape1->superview())
        for (const auto& part : std::initializer_list<std::shared_ptr<View>>{tape1, tape2, rotor1, rotor2})
            addSubview(part);
    // Two reels side by side in the middle of the shell, a hub on each.
    const auto b = bounds();
    // In a shell 200 wide and 100 high the reels are 60 across at x 30 and 110, y 20; each hub is
    // 18 across, inset 21 from its reel's edge.
    const float reel = b.height() * 0.6f;
    const float y = b.midY() - reel / 2;
    const float xs[] = {b.width() * 0.3f - reel / 2, b.width() * 0.7f - reel / 2};
    const std::shared_ptr<CircleCropView> tapes[] = {tape1, tape2};
    const std::shared_ptr<Platform::UI::ImageView> rotors[] = {rotor1, rotor2};
    for (int i = 0; i < 2; ++i) {
        tapes[i]->setFrame({xs[i], y, reel, reel});
        const float hub = reel * 0.3f;
        // The frame is set with no rotation in force; the angle comes back from position_ after
        // the loop.
        rotors[i]->setTransform(AffineTransform::identity());
        rotors[i]->setFrame({xs[i] + (reel - hub) / 2, y + (reel - hub) / 2, hub, hub});
    }
    applyTapeRotationForSeconds(position_);
}

void TapeCassetteView::applyTapeRotationForSeconds(float seconds)
{
    // One second gives -169.2 degrees for the first hub and -69.2 for the second.
    const float degrees = rotorDegrees(seconds);
    const auto radians = [](float d) { return static_cast<float>(d / 180.0 * std::numbers::pi); };
    rotor1->setTransform(AffineTransform::rotation(radians(degrees)));
    rotor2->setTransform(AffineTransform::rotation(radians(degrees + kSecondRotorDegrees)));
}

void TapeCassetteView::setPosition(float seconds, bool)
{
    position_ = seconds;
    applyTapeRotationForSeconds(position_);
}

void TapeCassetteView::animateStart()
{
    // A repeated start leaves the running timer and its phase alone.
    if (!timer_.isRunning())
        timer_.start(kTickSeconds, true, [this] { playTick(); });
}

void TapeCassetteView::animateStop() { timer_.stop(); }

void TapeCassetteView::playTick()
{
    // Adds a fixed 0.04 s, not measured time, so late ticks leave the position behind until
    // setPosition corrects it.
    position_ += static_cast<float>(kTickSeconds);
    applyTapeRotationForSeconds(position_);
}
