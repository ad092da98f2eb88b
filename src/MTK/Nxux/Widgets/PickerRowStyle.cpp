/*
 * Walks the view tree below one picker wheel and restyles the labels it finds; a component without
 * a wheel is left alone.
 */
#include "MTK/Nxux/Widgets/PickerRowStyle.h"

#include <vector>

namespace PickerRowStyle {

using namespace Platform::UI;

void apply(PickerView& picker, int component, TextAlignment alignment, const std::function<void(Label&)>& adjust)
{
    const auto wheel = picker.wheel(component);
    if (!wheel)
        return;
    std::vector<View::Ptr> pending = {wheel};
    while (!pending.empty()) {
        // The pointer is copied because pop_back destroys the stored one.
        const View::Ptr at = pending.back();
        pending.pop_back();
        for (const auto& child : at->subviews())
            pending.push_back(child);
        if (auto label = std::dynamic_pointer_cast<Label>(at)) {
            label->setFont(Font::boldSystem(24));
            label->setTextColor(Color::white(1));
            label->setBackgroundColor(Color::clear());
            label->setTextAlignment(alignment);
            // Runs last, so the caller's changes win over the common style.
            if (adjust)
                adjust(*label);
        }
    }
}

} // namespace PickerRowStyle
