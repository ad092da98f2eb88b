#pragma once
// The groove lists' pages. Each page is a view with a title and a one-section table, driven by
// its handler: the styles ("STYLE"), the substyles of the chosen style, the patterns of the
// chosen substyle. Choosing a style or substyle row makes it current and opens the next page;
// a pattern row previews its pattern when pressed and carries it when dragged. The handlers
// ask the list view (TableHelperDelegate) about the library.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsPreviewManager.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewDataSource.h"
#include "Platform/UI/Containers/TableViewDelegate.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <string>

class ListHandler;

// Indexes without a node give no name and no node.
class TableHelperDelegate {
public:
    static constexpr int kNotFound = -1;
    virtual ~TableHelperDelegate() = default;
    virtual void switchToObject(ListHandler& handler) = 0;
    virtual int getCategoriesCount() = 0;
    virtual std::string getCategoryNameAtIndex(int index) = 0;
    virtual int getSubcategoriesCount() = 0;
    virtual std::string getSubcategoryNameAtIndex(int index) = 0;
    virtual int getPatternsCount() = 0;
    virtual std::string getPatternNameAtIndex(int index) = 0;
    virtual DrumMachineFile::Ptr getPatternFileAtIndex(int index) = 0;
    virtual int getSelectedCategory() = 0;
    virtual int getSelectedSubcategory() = 0;
    // Chooses style i, then substyle i.
    virtual void selectSubcategoryAtIndex(int index) = 0;
    virtual void selectPatternAtIndex(int index) = 0;
};

class ListHandler : public Platform::UI::TableViewDataSource, public Platform::UI::TableViewDelegate {
public:
    static Platform::UI::Color separatorColor()
    {
        return Platform::UI::Color::rgba(60 / 255.0f, 60 / 255.0f, 60 / 255.0f);
    }
    static Platform::UI::Color textColor()
    {
        return Platform::UI::Color::rgba(163 / 255.0f, 162 / 255.0f, 160 / 255.0f);
    }
    static constexpr float kTitleHeight = 30;

    explicit ListHandler(std::string cellClass);
    ~ListHandler() override = default;

    // The page's view of that size: the title over the table.
    void buildPage(Platform::UI::Size size);
    void setDelegate(TableHelperDelegate* delegate) { delegate_ = delegate; }
    void setNextObject(const std::shared_ptr<ListHandler>& next) { nextObject_ = next; }
    virtual void syncSelection() { table_->reloadData(); }

    const std::string& cellClass() const { return cellClass_; }
    const std::shared_ptr<Platform::UI::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Platform::UI::TableView>& table() const { return table_; }
    const Platform::UI::View::Ptr& view() const { return view_; }

    int numberOfRowsInSection(Platform::UI::TableView&, int) override { return delegate_ ? rowCount() : 0; }
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView& table,
                                                                       Platform::UI::IndexPath path) override;
    void didSelectRowAtIndexPath(Platform::UI::TableView& table, Platform::UI::IndexPath path) override;

protected:
    virtual int rowCount() { return 0; }
    virtual void fillCell(Platform::UI::TableViewCell&, int /*row*/) {}
    // What a row's choice makes current, before the next page opens.
    virtual void choose(int /*row*/) {}
    // A reused row of the page's class, or a new one.
    std::shared_ptr<Platform::UI::TableViewCell> makeCell() const;

    TableHelperDelegate* delegate_ = nullptr; // the list view, which owns the handler
    std::weak_ptr<ListHandler> nextObject_;

private:
    std::string cellClass_;
    std::shared_ptr<Platform::UI::Label> titleLabel_;
    std::shared_ptr<Platform::UI::TableView> table_;
    Platform::UI::View::Ptr view_;
};

class StyleHandler : public ListHandler {
public:
    StyleHandler();
    void syncSelection() override;

protected:
    int rowCount() override { return delegate_->getCategoriesCount(); }
    void fillCell(Platform::UI::TableViewCell& cell, int row) override;
    void choose(int row) override;
};

class SubstyleHandler : public ListHandler {
public:
    SubstyleHandler() : ListHandler("SubstyleCell") {}
    void syncSelection() override;

protected:
    int rowCount() override { return delegate_->getSubcategoriesCount(); }
    void fillCell(Platform::UI::TableViewCell& cell, int row) override;
    void choose(int row) override;
};

class PatternHandler : public ListHandler, public TWDrumsPatternRowHandler, public TWDrumsPreviewClient {
public:
    static constexpr float kDisabledSwitchAlpha = 0.4f;

    PatternHandler() : ListHandler("TWDrumsCell") {}
    void syncSelection() override;
    void setCellDelegate(const std::shared_ptr<DragAndDropEventDelegate>& delegate) { cellDelegate_ = delegate; }
    void setPreviewManager(const std::shared_ptr<TWDrumsPreviewManager>& manager) { previewManager_ = manager; }
    void setPreviewSwitch(const std::shared_ptr<UXSwitch>& previewSwitch) { previewSwitch_ = previewSwitch; }
    const std::shared_ptr<UXSwitch>& previewSwitch() const { return previewSwitch_; }
    // Every copy a visible row is carrying goes.
    void clearCells();
    void deselectTable(bool animated);

    bool previewFile(const DrumMachineFile::Ptr& file) override;
    bool isPreviewEnabled() const override;
    void previewActiveChanged(bool allowed) override;
    void previewStatusChanged(bool enabled) override;

protected:
    int rowCount() override { return delegate_->getPatternsCount(); }
    void fillCell(Platform::UI::TableViewCell& cell, int row) override;

private:
    bool isPreviewing(const DrumMachineFile::Ptr& file) const;

    std::weak_ptr<DragAndDropEventDelegate> cellDelegate_;
    std::weak_ptr<TWDrumsPreviewManager> previewManager_;
    std::shared_ptr<UXSwitch> previewSwitch_;
};
