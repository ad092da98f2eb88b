#pragma once
// Replacing one view by another, model first: the new view takes the old one's place in the
// tree at once (touches and reads see it), while a picture of the old view goes above it
// over the transition's time: a cross-dissolve fades it out; a flip turns it edge-on in the
// first half, and the new view turns in from edge-on in the second, leaning the way a card
// turned from that side leans.

#include "Platform/UI/Views/View.h"

#include <functional>

namespace Platform::UI {

class Transition {
public:
    using Completion = std::function<void(bool finished)>;
    enum class FlipSide { Left, Right };

    static void crossDissolve(const View::Ptr& from, const View::Ptr& to, double seconds, Completion completion = {});
    static void flip(const View::Ptr& from, const View::Ptr& to, FlipSide side, double seconds,
                     Completion completion = {});
    // The view's turn at its edge-on point of a flip from that side.
    static AffineTransform edgeOn(FlipSide side);
};

} // namespace Platform::UI
