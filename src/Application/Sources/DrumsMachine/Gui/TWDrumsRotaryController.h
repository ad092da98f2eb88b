#pragma once
// The drum screen's main face: a ring of eight segments, one per pattern of the chosen
// substyle, around the style and substyle selectors and the preview switch. Touching a segment
// previews its pattern through the preview manager; a drag lifts the pattern out as a floating
// copy carried to the drum screen (DragAndDropEventDelegate), which also keeps the chosen style
// and substyle (TWDrumsFilesDelegate). A segment whose substyle holds no pattern at its index
// has no title: it takes no touches and draws released.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Application/Sources/DrumsMachine/Gui/TWArcButton.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsCircularView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsPreviewManager.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsSwipeView.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TWDrumsRotaryController : public Platform::UI::ViewController,
                                public TWArcButtonDelegate,
                                public TWDrumsPreviewClient,
                                public TWDrumsSwipeTarget {
public:
    static constexpr int kSegments = 8;
    static constexpr float kSegmentStep = 45, kSegmentDegrees = 44, kFirstSegmentStart = 0.5f;
    static constexpr float kCopySide = 80;

    struct Setup {
        Platform::UI::Size faceSize{320, 320}; // the arc buttons view
        bool fourInchOrPad = true;
        float screenScale = 2;
    };
    explicit TWDrumsRotaryController(Setup setup);
    ~TWDrumsRotaryController() override;
    std::string className() const override { return "TWDrumsRotaryController"; }

    void setFilesDelegate(const std::shared_ptr<TWDrumsFilesDelegate>& files) { files_ = files; }
    void setDragDelegate(const std::shared_ptr<DragAndDropEventDelegate>& drag) { drag_ = drag; }
    void setPreviewManager(const std::shared_ptr<TWDrumsPreviewManager>& manager) { previewManager_ = manager; }
    const std::shared_ptr<TWDrumsPreviewManager>& previewManager() const { return previewManager_; }

    // The pattern names by pattern index, and in ring order.
    static const std::array<std::string, kSegments>& getRawNames();
    static const std::array<std::string, kSegments>& getSortedNames();

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    // TWDrumsSwipeTarget: indexes outside the library's lists are ignored.
    void selectCategoryAtIndex(int index) override;
    void selectSubcategoryAtIndex(int index) override;
    std::shared_ptr<TWDrumsFilesDelegate> filesDelegate() const override { return files_.lock(); }

    void selectPatternAtIndex(int index);
    void turnAllButtonsOff();
    void clearButtons();
    void refreshButtons();
    void syncToPreview();
    void changePreviewEnabled(bool allowed);
    void sendStopPreviewCommand();
    // The tag of the lit segment that carries the pattern, or -1.
    int atabIndexForFile(const DrumMachineFile::Ptr& pattern) const;

    // TWDrumsPreviewClient.
    void previewActiveChanged(bool allowed) override;
    void previewStatusChanged(bool enabled) override;

    // TWArcButtonDelegate.
    bool onArcButtonCanDrag(TWArcButton&) override { return true; }
    void onArcButtonTouchDown(TWArcButton& button) override;
    void onArcButtonTouchCancel(TWArcButton& button) override { button.setStatus(false); }
    void onArcButtonDragStart(TWArcButton& button, Platform::UI::Point at) override;
    void onArcButtonDragMove(TWArcButton& button, Platform::UI::Point translation) override;
    void onArcButtonDragEnd(TWArcButton& button, Platform::UI::Point at) override;

    const std::vector<std::shared_ptr<TWArcButton>>& patternsCircle() const { return patternsCircle_; }
    const std::shared_ptr<TWDrumsCircularView>& arcsContainer() const { return arcsContainer_; }
    const Platform::UI::View::Ptr& arcButtonsView() const { return arcButtonsView_; }
    const std::shared_ptr<StyleSwipeView>& styleSelector() const { return styleSelector_; }
    const std::shared_ptr<SubstyleSwipeView>& substyleSelector() const { return substyleSelector_; }
    const std::shared_ptr<UXSwitch>& previewSwitch() const { return previewSwitch_; }
    bool isPlayingPreview() const { return isPlayingPreview_; }

private:
    void buildPatternsCircle();
    void clearPatternsCircle();
    // Segments take their titles from the patterns there are.
    void refreshTitles();
    DrumMachineFile::Ptr patternAtIndex(int index) const;
    std::shared_ptr<TWArcButtonDelegate> self();

    Setup setup_;
    std::weak_ptr<TWDrumsFilesDelegate> files_;
    std::weak_ptr<DragAndDropEventDelegate> drag_;
    std::shared_ptr<TWDrumsPreviewManager> previewManager_;
    std::vector<std::shared_ptr<TWArcButton>> patternsCircle_;
    Platform::UI::View::Ptr arcButtonsView_;
    std::shared_ptr<TWDrumsCircularView> arcsContainer_;
    std::shared_ptr<StyleSwipeView> styleSelector_;
    std::shared_ptr<SubstyleSwipeView> substyleSelector_;
    std::shared_ptr<UXSwitch> previewSwitch_;
    bool isPlayingPreview_ = false;
};
