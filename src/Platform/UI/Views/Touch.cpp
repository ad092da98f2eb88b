/*
 * Converts a touch's current and previous points, stored in window coordinates, into those of a
 * given view.
 */
#include "Platform/UI/Views/Touch.h"

#include "Platform/UI/Views/View.h"

namespace Platform::UI {

Point Touch::locationInView(const View* view) const
{
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const
{
    return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

} // namespace Platform::UI
