#pragma once
// One audio clip in the navigator's row of its track: a block across the clip's span on the
// timeline, brighter with a border of the track's colour while the clip is selected. It
// watches its clip item and asks its row to place it again when the clip moves or is
// trimmed. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class NavigatorClip : public Platform::UI::View, public ProjectItemDelegate {
public:
    explicit NavigatorClip(const Vorn::DAW::Project::Item& clip);
    ~NavigatorClip() override;
    std::string className() const override { return "NavigatorClip"; }

    ItemWrapper& itemWrapper() { return *wrapper_; }
    bool isSelected() const;
    // The border drawn over the block: dark grey until it sits in a row, then the track's
    // selected colour 1 point wide while selected, none otherwise.
    float borderWidth() const { return borderWidth_; }
    Platform::UI::Color borderColor() const { return borderColor_; }

    // Takes its colours from the row it sits in; nothing outside a row.
    void updateBackground();

    void itemPropertyChanged(const juce::Identifier& property) override;
    void drawOverSubviews(Platform::UI::Canvas& canvas) override;

private:
    std::unique_ptr<ItemWrapper> wrapper_;
    float borderWidth_;
    Platform::UI::Color borderColor_;
};
