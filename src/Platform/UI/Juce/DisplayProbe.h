#pragma once
// Whether a window can be shown: an X server answers at the display DISPLAY names.

namespace Platform::UI {

bool displayAvailable();

} // namespace Platform::UI
