#pragma once
// The selector's list face: the style, substyle and pattern pages stacked like a navigation
// stack in a container (the last page on screen), a back button that slides back one page
// and a flip button back to the ring, disabled while the drum machine plays. It answers the
// pages' questions from the drum screen's groove library (TWDrumsFilesDelegate).

#include "Application/Sources/DrumsMachine/Gui/ListHandler.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class TWDrumsListView : public Platform::UI::View, public TableHelperDelegate {
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr float kBarHeight = 40;

    static std::shared_ptr<TWDrumsListView> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TWDrumsListView"; }
    // The pages and buttons, then the style page on its own.
    void awakeFromLayout() override;

    void setDelegate(const std::shared_ptr<TWDrumsFilesDelegate>& delegate) { delegate_ = delegate; }
    // What the pattern rows need: the drag owner, the previews and the preview switch.
    void setPatternLinks(const std::shared_ptr<DragAndDropEventDelegate>& cells,
                         const std::shared_ptr<TWDrumsPreviewManager>& previews,
                         const std::shared_ptr<UXSwitch>& previewSwitch);

    void clearCells() { patternHandler_->clearCells(); }
    void syncTables();
    void syncToTransport(bool playing) { flipButton_->setEnabled(!playing); }
    void dismissObject();
    void manageBackButton();
    void onBack();

    // TableHelperDelegate.
    void switchToObject(ListHandler& handler) override;
    int getCategoriesCount() override;
    std::string getCategoryNameAtIndex(int index) override;
    int getSubcategoriesCount() override;
    std::string getSubcategoryNameAtIndex(int index) override;
    int getPatternsCount() override;
    std::string getPatternNameAtIndex(int index) override;
    DrumMachineFile::Ptr getPatternFileAtIndex(int index) override;
    int getSelectedCategory() override;
    int getSelectedSubcategory() override;
    void selectSubcategoryAtIndex(int index) override;
    void selectPatternAtIndex(int index) override;

    const std::shared_ptr<StyleHandler>& styleHandler() const { return styleHandler_; }
    const std::shared_ptr<SubstyleHandler>& substyleHandler() const { return substyleHandler_; }
    const std::shared_ptr<PatternHandler>& patternHandler() const { return patternHandler_; }
    const Platform::UI::View::Ptr& container() const { return container_; }
    const std::shared_ptr<Platform::UI::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<Platform::UI::Button>& flipButton() const { return flipButton_; }

    ~TWDrumsListView() override;

private:
    std::vector<DrumMachineFile::Ptr> styles() const;
    std::vector<DrumMachineFile::Ptr> substyles() const;
    std::vector<DrumMachineFile::Ptr> patterns() const;

    std::weak_ptr<TWDrumsFilesDelegate> delegate_;
    std::shared_ptr<PatternHandler> patternHandler_;
    std::shared_ptr<StyleHandler> styleHandler_;
    std::shared_ptr<SubstyleHandler> substyleHandler_;
    Platform::UI::View::Ptr container_;
    std::shared_ptr<Platform::UI::Button> backButton_;
    std::shared_ptr<Platform::UI::Button> flipButton_;
};
