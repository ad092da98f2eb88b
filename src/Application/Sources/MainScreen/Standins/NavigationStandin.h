#pragma once
// Stand-in for the main screen's panel navigation: a phone page chosen on the selector is
// scrolled to at once; the footer buttons' and the hint's updates and the menu's creation
// are only recorded.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"
#include "Platform/UI/Containers/ScrollView.h"

#include <memory>

class NavigationStandin final : public StandinCalls {
public:
    static constexpr float kPageWidth = 320;

    void setPageScroller(std::shared_ptr<Platform::UI::ScrollView> scroller) { scroller_ = std::move(scroller); }

    // The strip position of the touched item.
    void selectorTouched(int position)
    {
        record("selectorTouched " + std::to_string(position));
        if (scroller_)
            scroller_->setContentOffset({static_cast<float>(position) * kPageWidth, 0});
    }
    void updateShowRecorderButton() { record("updateShowRecorderButton"); }
    void updateShowStudioButton() { record("updateShowStudioButton"); }
    void updateSlideForMoreView() { record("updateSlideForMoreView"); }
    void createMenu() { record("createMenu"); }

private:
    std::shared_ptr<Platform::UI::ScrollView> scroller_;
};
