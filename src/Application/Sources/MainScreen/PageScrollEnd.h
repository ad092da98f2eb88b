#pragma once
// Watches the phone's page scroller and runs one waiting action when the scroll under way
// ends, whether an animation to a page or a flick's deceleration. A newer action replaces
// one still waiting. Main thread.

#include "Platform/UI/Containers/ScrollViewDelegate.h"

#include <functional>
#include <utility>

class PageScrollEnd : public Platform::UI::ScrollViewDelegate {
public:
    void runWhenScrollEnds(std::function<void()> action) { pending_ = std::move(action); }
    void cancel() { pending_ = nullptr; }

    void scrollViewDidEndScrollingAnimation(Platform::UI::ScrollView&) override { runPending(); }
    void scrollViewDidEndDecelerating(Platform::UI::ScrollView&) override { runPending(); }

private:
    void runPending()
    {
        if (auto action = std::exchange(pending_, nullptr))
            action();
    }
    std::function<void()> pending_;
};
