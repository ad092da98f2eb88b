#pragma once
// A fixed set of 1-point-wide views that mark bars and beats on the ruler and the grid. Each
// update places as many as it needs, in order, and parks the rest just left of the view
// (x -1), out of sight; marks beyond the set's size are not shown.

#include "Platform/UI/Views/View.h"

#include <cstddef>
#include <vector>

class TickLines {
public:
    // Adds the views to the parent, filled with the colour.
    TickLines(Platform::UI::View& parent, std::size_t count, Platform::UI::Color color);

    // Starts an update.
    void begin() { used_ = 0; }
    // The next free view takes the frame; false when none is left.
    bool place(const Platform::UI::Rect& frame);
    bool isFull() const { return used_ == views_.size(); }
    // Parks the views this update left free at (-1, 0, 1, height).
    void parkRest(float height);

    void setColor(Platform::UI::Color color);
    std::size_t placedCount() const { return used_; }
    const std::vector<Platform::UI::View::Ptr>& views() const { return views_; }

private:
    std::vector<Platform::UI::View::Ptr> views_;
    std::size_t used_ = 0;
};
