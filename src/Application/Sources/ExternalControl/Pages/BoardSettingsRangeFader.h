#pragma once
// An output limit of an external input, 0 to 100 percent, set by dragging up or down: each
// point of travel is half a percent, and the value stops at either end. Sends value-changed
// whenever the whole percent changes. Its handle stands at the height of the value.

#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

class BoardSettingsRangeFader final : public Platform::UI::Control {
public:
    static constexpr float kPercentPerPoint = 0.5f;
    static constexpr int kMaximum = 100;
    static constexpr const char* kHandleImage = "SetupFaderHandle";

    static std::shared_ptr<BoardSettingsRangeFader> make();
    std::string className() const override { return "BoardSettingsRangeFader"; }

    // Clamped to 0 to 100; sends nothing.
    void setPercent(int percent);
    int percent() const { return static_cast<int>(exact_); }
    const std::shared_ptr<Platform::UI::ImageView>& handle() const { return handle_; }

    void layoutSubviews() override;

protected:
    bool beginTracking(const Platform::UI::Touch& touch) override;
    bool continueTracking(const Platform::UI::Touch& touch) override;

private:
    float exact_ = 0;
    float startExact_ = 0;
    float startY_ = 0;
    void showValue();

    std::shared_ptr<Platform::UI::ImageView> handle_;
    std::shared_ptr<Platform::UI::Label> text_;
};
