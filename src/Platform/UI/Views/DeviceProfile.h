#pragma once
// The screen the interface runs on: idiom, portrait size in points, scale, and where the
// on-screen keyboard ends up in each orientation.

#include "Platform/Device/DeviceInfo.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Views/InterfaceOrientation.h"

#include <string>

namespace Platform::UI {

class DeviceProfile {
public:
    static DeviceProfile fromDevice(const DeviceInfo& device);

    bool isPad() const { return pad_; }
    const std::string& modelName() const { return model_; }
    // Portrait, in points: 320 x 480, 320 x 568 or 768 x 1024.
    Size screenSize() const { return screen_; }
    float scale() const { return scale_; }
    // The interface's bounds in an orientation: the screen, turned in landscape.
    Size interfaceSize(InterfaceOrientation o) const;
    float keyboardHeight(InterfaceOrientation o) const;
    // The keyboard's final frame in screen (window) coordinates: the bottom of the turned
    // interface.
    Rect keyboardEndFrame(InterfaceOrientation o) const;
    InterfaceOrientation preferredOrientation() const
    {
        return pad_ ? InterfaceOrientation::LandscapeLeft : InterfaceOrientation::Portrait;
    }

private:
    bool pad_ = true;
    std::string model_;
    Size screen_;
    float scale_ = 2.0f;
};

} // namespace Platform::UI
