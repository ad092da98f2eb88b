/*
 * Takes a snapshot of the device's idiom, model and screen size, and computes interface and
 * keyboard geometry from it. The size is stored upright, and the orientation passed to the
 * geometry methods decides whether it is turned.
 */
#include "Platform/UI/Views/DeviceProfile.h"

#include "Platform/UI/Constants.h"

namespace Platform::UI {

DeviceProfile DeviceProfile::fromDevice(const DeviceInfo& device)
{
    using namespace Constants;
    DeviceProfile profile;
    profile.pad_ = device.Idiom() == DeviceIdiom::Pad;
    profile.model_ = device.ModelName();
    // A reported size of 1024 by 768 is stored as 768 by 1024.
    const ScreenSize s = device.MainScreenBounds();
    // Portrait: the narrow side across.
    profile.screen_ = {std::min(s.width, s.height), std::max(s.width, s.height)};
    profile.scale_ = kScreenScale;
    return profile;
}

Size DeviceProfile::interfaceSize(InterfaceOrientation o) const
{
    return isLandscape(o) ? Size{screen_.height, screen_.width} : screen_;
}

float DeviceProfile::keyboardHeight(InterfaceOrientation o) const
{
    using namespace Constants;
    if (pad_)
        return isLandscape(o) ? kKeyboardPadLandscape : kKeyboardPadPortrait;
    return isLandscape(o) ? kKeyboardPhoneLandscape : kKeyboardPhonePortrait;
}

Rect DeviceProfile::keyboardEndFrame(InterfaceOrientation o) const
{
    const Size turned = interfaceSize(o);
    const float k = keyboardHeight(o);
    // The keyboard is placed in the turned interface first: on a 768 by 1024 screen in landscape,
    // a height of 300 would give (0, 468, 1024, 300). The centre must move to the origin before
    // the rotation, or the frame would swing off the screen.
    const Rect inInterface(0, turned.height - k, turned.width, k);
    // The interface turns about the screen's centre.
    const auto toScreen = AffineTransform::translation(-turned.width * 0.5f, -turned.height * 0.5f)
                              .concat(rotationFor(o))
                              .concat(AffineTransform::translation(screen_.width * 0.5f, screen_.height * 0.5f));
    return toScreen.apply(inInterface);
}

} // namespace Platform::UI
