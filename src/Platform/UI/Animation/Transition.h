#pragma once
// Replacing one view by another with a cross-dissolve, model first: the new view takes the
// old one's place in the tree at once (touches and reads see it), while a picture of the
// old view fades out above it over the transition's time.

#include "Platform/UI/Views/View.h"

#include <functional>

namespace Platform::UI {

class Transition {
public:
    using Completion = std::function<void(bool finished)>;

    static void crossDissolve(const View::Ptr& from, const View::Ptr& to, double seconds, Completion completion = {});
};

} // namespace Platform::UI
