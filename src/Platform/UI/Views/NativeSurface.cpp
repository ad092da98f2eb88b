/*
 * Keeps native surfaces in a map keyed by window address; registering one without an id or a
 * conversion removes the entry. A pointer handed out stays valid until that entry is erased.
 */
#include "Platform/UI/Views/NativeSurface.h"

#include <map>

namespace Platform::UI {

namespace {

std::map<const Window*, NativeSurface>& surfaces()
{
    static std::map<const Window*, NativeSurface> shown;
    return shown;
}

} // namespace

void setNativeSurface(const Window& window, NativeSurface surface)
{
    if (surface.windowId && surface.toPixels)
        surfaces()[&window] = std::move(surface);
    else
        surfaces().erase(&window);
}

const NativeSurface* nativeSurfaceOf(const Window& window)
{
    const auto found = surfaces().find(&window);
    return found == surfaces().end() ? nullptr : &found->second;
}

} // namespace Platform::UI
