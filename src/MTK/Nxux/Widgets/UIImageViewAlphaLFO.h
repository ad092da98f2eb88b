#pragma once
// An image whose opacity rises and falls as a triangle wave, paced by the display (every
// second refresh), for blinking lamps. One rise and fall takes 2 / rate seconds; a new rate
// keeps the brightness and the direction of travel. Before its first rate (or for a rate of
// 0 or less, which is ignored) it does not oscillate and keeps its opacity. Hidden, it stops
// its display link; shown again, it picks up where the time has brought it.

#include "Platform/UI/Views/DisplayLink.h"
#include "Platform/UI/Views/ImageView.h"

class UIImageViewAlphaLFO : public Platform::UI::ImageView {
public:
    UIImageViewAlphaLFO();
    ~UIImageViewAlphaLFO() override;
    std::string className() const override { return "UIImageViewAlphaLFO"; }

    void setValue(float rate);
    void setHidden(bool hidden);
    bool isVisible() const { return visible_; }
    bool linkRunning() const { return link_.isRunning(); }
    void startTimer();
    void stopTimer() { link_.stop(); }
    void updateAlpha(double timestamp);

    void awakeFromLayout() override;
    bool applyLayoutProperty(const std::string& key, const Platform::UI::LayoutProperty& value) override;

private:
    float phase_ = 0, period_ = 0, value_ = 0;
    double lastTimestamp_ = -1;
    bool visible_ = true;
    Platform::UI::DisplayLink link_;
};
