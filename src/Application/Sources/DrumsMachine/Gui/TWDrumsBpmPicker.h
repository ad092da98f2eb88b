#pragma once
// The drum screen's tempo picker: a wheel of whole beats per minute (55 to 240) and one of
// tenths, under a title "BPM 120.5". It opens on the delegate's current tempo (one outside the
// wheels at the nearer end, one that is not a number at 120.0); save reports the dialled
// tempo, cancel nothing, and both take the picker away and say it has closed. It slides its
// content up over a darkening background when opened.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsControlDelegates.h"
#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Containers/PickerViewDataSource.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class TWDrumsBpmPicker : public Platform::UI::ViewController,
                         public Platform::UI::PickerViewDataSource,
                         public Platform::UI::PickerViewDelegate {
public:
    static constexpr float kRowWidth = 80, kRowHeight = 40, kWheelWidth = 100;
    static constexpr double kOpenSeconds = 0.2;
    static constexpr float kDimAlpha = 0.5f;

    // The content's size on a 4-inch phone or a tablet; the full screen's width on the small one.
    explicit TWDrumsBpmPicker(bool fourInchOrPad = true);
    std::string className() const override { return "TWDrumsBpmPicker"; }

    void setDelegate(const std::shared_ptr<TWDrumsBpmPickerDelegate>& delegate) { delegate_ = delegate; }
    void loadView() override;

    void refreshBpmValue();
    void updateTitleBar(float bpm);
    void animate();
    void animateBack();
    void closeAndSave();
    void closeAndCancel();

    float oldBpm() const { return oldBpm_; }
    float newBpm() const { return newBpm_; }
    const std::string& title() const { return title_; }
    const std::shared_ptr<Platform::UI::PickerView>& thePicker() const { return thePicker_; }
    const Platform::UI::View::Ptr& contentView() const { return contentView_; }
    // Black, at 0.5 once open.
    const Platform::UI::View::Ptr& dimView() const { return dimView_; }

    int numberOfComponentsInPickerView(Platform::UI::PickerView&) override { return 2; }
    int numberOfRowsInComponent(Platform::UI::PickerView&, int component) override;
    std::string titleForRow(Platform::UI::PickerView&, int row, int component) override;
    std::optional<float> widthForComponent(Platform::UI::PickerView&, int) override { return kWheelWidth; }
    void didSelectRow(Platform::UI::PickerView& picker, int row, int component) override;

private:
    // Every row a label of 80 x 40 in bold 24-point white, whole beats right-aligned.
    void styleRows();

    bool fourInchOrPad_;
    std::weak_ptr<TWDrumsBpmPickerDelegate> delegate_;
    std::shared_ptr<Platform::UI::PickerView> thePicker_;
    Platform::UI::View::Ptr contentView_;
    Platform::UI::View::Ptr dimView_;
    std::string title_;
    float oldBpm_ = 120, newBpm_ = 120;
};
