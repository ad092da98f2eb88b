#pragma once
// The connected board's controls under its picture: four tiles for switches A to D, lit as
// the LEDs and labelled with what each switch does in the board's mode, the two mode
// buttons, and the levels of the two external inputs. In control-change mode a tap on a
// tile offers to remove the foot-controller association of its controller.

#include "Application/Sources/ExternalControl/Pages/BoardControlButton.h"
#include "Application/Sources/ExternalControl/Pages/BoardControlSlider.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <string>
#include <vector>

namespace Platform::UI {
class ClassRegistry;
} // namespace Platform::UI

class BoardControlsViewController final : public Platform::UI::ViewController {
public:
    static constexpr const char* kClassName = "BoardControlsViewController";
    static constexpr const char* kEmptyAssociation = "Empty none";
    static constexpr const char* kRemoveTitle = "Remove association";
    static constexpr const char* kRemoveMessage = "Would you like to remove this association?";
    // The external inputs' controller numbers follow the four switches'.
    static constexpr int kFirstInputControl = 4;

    // The view comes from the layout of the class's name.
    BoardControlsViewController();
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Three digits from 1 to 999: "001", "010", "100".
    static std::string bankTextFromNumber(int number);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The panel shows the page.
    void visibilityChanged() { updateGUI(); }
    void updateGUI();
    void setPresetMode(bool programChange);
    void presetPressed(Platform::UI::Control* = nullptr);
    void directFxPressed(Platform::UI::Control* = nullptr);
    // A tap on tile `index` (0 to 3).
    void buttonPressed(int index);

    const std::shared_ptr<BoardControlButton>& tile(int index) const { return tiles_[static_cast<std::size_t>(index)]; }
    const std::shared_ptr<Platform::UI::Button>& presetButton() const { return presetButton_; }
    const std::shared_ptr<Platform::UI::Button>& directFxButton() const { return directFxButton_; }
    const std::shared_ptr<BoardControlSlider>& slider(int input) const
    {
        return sliders_[static_cast<std::size_t>(input)];
    }
    const std::shared_ptr<Platform::UI::Label>& sliderLabel(int input) const
    {
        return sliderLabels_[static_cast<std::size_t>(input)];
    }
    const std::shared_ptr<Platform::UI::View>& slidersView() const { return slidersView_; }

private:
    void follow(const char* name, void (BoardControlsViewController::*action)(const Platform::Notification&));
    void updateBanksLabels();
    void updateSlidersLabels();
    void updateBoardControlButton(BoardControlButton& tile, int index);
    void removeAssociation(int index);
    void resetMeters();
    void didChangeMode(const Platform::Notification&);
    void didChangeBank(const Platform::Notification&) { resetMeters(); }
    void didChangeBanksRange(const Platform::Notification&) { updateBanksLabels(); }
    void didChangeExtPedalValue(const Platform::Notification& notice);
    void didChangeLeds(const Platform::Notification& notice);
    void didLearnOrChangeProgram(const Platform::Notification&) { updateGUI(); }

    // The layout's frames the tiles and meters fill.
    std::array<std::shared_ptr<Platform::UI::View>, 4> tileFrames_;
    std::array<std::shared_ptr<Platform::UI::View>, 2> meterFrames_;
    std::array<std::shared_ptr<BoardControlButton>, 4> tiles_;
    std::shared_ptr<Platform::UI::Button> presetButton_, directFxButton_;
    std::shared_ptr<Platform::UI::View> slidersView_;
    std::array<std::shared_ptr<BoardControlSlider>, 2> sliders_;
    std::array<std::shared_ptr<Platform::UI::Label>, 2> sliderLabels_;
    std::vector<Platform::NotificationObserver> observers_;
};
