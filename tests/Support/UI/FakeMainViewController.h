#pragma once
// A main screen for panel tests: a plain root view of the device's size.

#include "Application/Sources/MainScreen/IMainViewController.h"

namespace TestSupport::UI {

class FakeMainViewController final : public IMainViewController {
public:
    explicit FakeMainViewController(Platform::UI::Rect frame = {0, 0, 1024, 768})
        : view_(Platform::UI::View::make(frame))
    {
    }
    Platform::UI::View::Ptr view() override { return view_; }

private:
    Platform::UI::View::Ptr view_;
};

} // namespace TestSupport::UI
