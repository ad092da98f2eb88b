/*
 * Reuses a pool of thin views made once, so that an update only moves frames. An update runs
 * begin, then place for each mark, then parkRest; used_ splits the list into placed and free
 * views.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TickLines.h"

using Platform::UI::Rect;
using Platform::UI::View;

TickLines::TickLines(View& parent, std::size_t count, Platform::UI::Color color)
{
    views_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto line = View::make(Rect(-1, 0, 1, parent.bounds().size.height));
        line->setBackgroundColor(color);
        line->setUserInteractionEnabled(false);
        parent.addSubview(line);
        views_.push_back(line);
    }
}

bool TickLines::place(const Rect& frame)
{
    if (isFull())
        return false;
    views_[used_++]->setFrame(frame);
    return true;
}

void TickLines::parkRest(float height)
{
    // Starts at used_, so the views placed since begin keep their frames.
    for (std::size_t i = used_; i < views_.size(); ++i)
        views_[i]->setFrame(Rect(-1, 0, 1, height));
}

void TickLines::setColor(Platform::UI::Color color)
{
    for (const auto& line : views_)
        line->setBackgroundColor(color);
}
