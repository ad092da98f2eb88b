#pragma once
// The stomps that can follow the song tempo: a sync switch and, in one place, the free knob
// (time or rate) and a 13-position division knob. Exactly one knob shows, chosen by the
// switch, and it is the control the instant value follows. Where a layout lacks the slide
// switch, the button driving the sync parameter is the sync switch; where its division knob
// does not step, it turns freely. Each such step is skipped with one log line.

#include "Application/Sources/Stomps/StompPanel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

namespace Platform::UI {
class ClassRegistry;
}

namespace TempoSync {

enum class Lever { None, LeftWhenOn, RightWhenOn };

struct Member {
    const char* className;
    int syncParameter;          // its model's row
    int freeKnob, divisionKnob; // outlet numbers
    Lever lever;
    std::vector<int> smallDialTags; // bound to the small dial film on every screen
};

const std::vector<Member>& members();

} // namespace TempoSync

class StompTempoSyncPanel : public StompPanel {
public:
    static constexpr int kDivisions = 13;
    static void registerClasses(Platform::UI::ClassRegistry& registry);

    // The family's row of this class; null for a class it does not list.
    const TempoSync::Member* member() const;
    // The slide switch of the layout, else the button of the sync parameter.
    std::shared_ptr<UXButton> syncSwitch() const;
    const std::shared_ptr<UXSlideSwitch>& bpmSyncSwitch() const { return bpmSyncSwitch_; }

    void adjustKnobsVisible();
    void loadKnobs() override;
    void loadButtons() override;
    void engineValuesToControls() override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void releaseOutlets() override;

private:
    void stepDivisionKnob();

    std::shared_ptr<UXSlideSwitch> bpmSyncSwitch_;
};
