#pragma once
// The player panel's reading and writing of its outlets, any of which a layout may lack: a
// switch is on when its value is not 0.

#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <string>

namespace PlayerControlState {

// Speed and pitch 1.0x, and where a double tap puts the volume and speed cursors.
constexpr float kCursorMiddle = 0.5f;

inline bool isOn(const std::shared_ptr<UXSwitch>& control) { return control && control->value() != 0; }

inline void setOn(const std::shared_ptr<UXSwitch>& control, bool on)
{
    if (control)
        control->setValue(on ? 1.0f : 0.0f);
}

inline void setText(const std::shared_ptr<Platform::UI::Label>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

inline void place(const std::shared_ptr<UXLevelCursor>& cursor, float value)
{
    if (cursor)
        cursor->setValue(value);
}

} // namespace PlayerControlState
