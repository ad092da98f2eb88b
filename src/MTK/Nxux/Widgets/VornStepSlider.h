#pragma once
// A horizontal slider whose thumb snaps to evenly spaced stops, each with a label above the
// control. A touch that begins on the thumb drags it from stop to stop; value-changed goes
// out whenever the selected stop changes. The first and the last label may grow outward past
// their slot (up to one and a half slots, the font shrinking beyond that) so that an end
// stop's text stays whole.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct VornStepSliderStop {
    using Value = std::variant<std::monostate, int, double, std::string>;
    std::string label;
    Value value;
    friend bool operator==(const VornStepSliderStop&, const VornStepSliderStop&) = default;
};

class VornStepSlider : public Platform::UI::Control {
public:
    static constexpr const char* kThumbImageName = "Horiz_SettingsFaderHandle";
    static constexpr float kDefaultFontSize = 14;
    static constexpr int kLabelTagBase = 100;

    static std::shared_ptr<VornStepSlider> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "VornStepSlider"; }
    void awakeFromLayout() override { setUp(); }

    // Only an array that differs from the current one rebuilds the labels and selects stop 0.
    void setValues(const std::vector<VornStepSliderStop>& stops);
    const std::vector<VornStepSliderStop>& values() const { return stops_; }

    // Clamped to the stops; nothing without stops.
    void setSelectedIndex(int index);
    int selectedIndex() const { return selectedIndex_; }
    // The first stop with that value, unless the current stop already has it.
    void setSelectedValue(const VornStepSliderStop::Value& value);
    // None without stops.
    std::optional<VornStepSliderStop::Value> selectedValue() const;

    void setThumbImage(const Platform::UI::Image& image);
    void setFont(const Platform::UI::Font& font) { font_ = font; }
    void setTextColor(Platform::UI::Color color) { textColor_ = color; }
    void setHighlightedTextColor(Platform::UI::Color color) { highlightedTextColor_ = color; }
    const std::shared_ptr<Platform::UI::ImageView>& thumbView() const { return thumbView_; }
    const Platform::UI::View::Ptr& labelsView() const { return labelsView_; }
    // The label of a stop, null for none.
    std::shared_ptr<Platform::UI::Label> labelOfStop(int index) const;

protected:
    bool beginTracking(const Platform::UI::Touch& touch) override;
    bool continueTracking(const Platform::UI::Touch& touch) override;

private:
    void setUp();
    float slotWidth() const;
    void layOutLabel(Platform::UI::Label& label, int index) const;
    void highlightStop(int index, bool on) const;
    void placeThumb() const;

    std::vector<VornStepSliderStop> stops_;
    Platform::UI::Font font_ = Platform::UI::Font::system(kDefaultFontSize);
    Platform::UI::Color textColor_ = Platform::UI::Color::white(1);
    Platform::UI::Color highlightedTextColor_ = Platform::UI::Color::white(1);
    std::shared_ptr<Platform::UI::ImageView> thumbView_;
    Platform::UI::View::Ptr labelsView_;
    int selectedIndex_ = 0;
};
