#pragma once
// A bar filled to the progress, from 0 to 1.

#include "Platform/UI/Views/View.h"

namespace Platform::UI {

class ProgressView : public View {
public:
    static constexpr float kHeight = 9;

    static std::shared_ptr<ProgressView> make(const Rect& frame);
    ProgressView() { setUserInteractionEnabled(false); }

    std::string className() const override { return "ProgressView"; }

    float progress() const { return progress_; }
    // Clamped to 0 to 1; NaN counts as 0.
    void setProgress(float progress);
    void setProgressTintColor(Color color);
    void setTrackTintColor(Color color);

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    float progress_ = 0;
    Color tint_ = Color::rgba(0.0f, 0.48f, 1.0f), track_ = Color::white(0.8f);
};

} // namespace Platform::UI
