#pragma once
// Stand-ins for the drum screen's controllers in the tests of its views: the drag owner, the
// screen controller's preview and transport, the rotary and pattern page's preview state, the
// pattern list's handler and the rotary's style choice. Each writes down what it was told.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"
#include "Platform/UI/Containers/TableViewDelegate.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport::UI {

// Puts every copy into its stage and takes or refuses drops as told.
class FakeDragOwner : public DragAndDropEventDelegate {
public:
    struct Drop {
        bool shown = false, doubleTouch = false, hasBeenSelected = false;
    };
    explicit FakeDragOwner(std::shared_ptr<Platform::UI::View> stage) : stage_(std::move(stage)) {}

    void onItemHasBeenSelected(DraggableItem&) override { events.push_back("selected"); }
    void onItemHasBeenPicked(const std::shared_ptr<DraggableSurface>& copy) override
    {
        events.push_back("picked");
        stage_->addSubview(copy);
    }
    void onItemIsBeingDragged(DraggableSurface&) override { ++moves; }
    bool onItemHasBeenDropped(DraggableSurface& copy) override
    {
        events.push_back("dropped");
        const auto& item = copy.sourceItem();
        drops.push_back({copy.superview() != nullptr, item && item->doubleTouch(), item && item->hasBeenSelected()});
        return acceptDrops;
    }
    void onItemHasDone(DraggableSurface&) override { events.push_back("done"); }

    bool acceptDrops = true;
    std::vector<std::string> events;
    std::vector<Drop> drops;
    int moves = 0;

private:
    std::shared_ptr<Platform::UI::View> stage_;
};

class FakeDrumsViewController : public ITWDrumsViewController {
public:
    void onPlayPreview(const DrumMachineFile::Ptr& file) override { previews.push_back(file); }
    bool isPlaying() const override { return playing; }
    std::vector<DrumMachineFile::Ptr> previews; // null: stopped
    bool playing = false;
};

class FakePreviewClient : public TWDrumsPreviewClient {
public:
    void previewActiveChanged(bool allowed) override { active.push_back(allowed); }
    void previewStatusChanged(bool enabled) override { status.push_back(enabled); }
    std::vector<bool> active, status;
};

// The pattern list's handler, as the table's delegate.
class FakePatternRowHandler : public TWDrumsPatternRowHandler, public Platform::UI::TableViewDelegate {
public:
    bool previewFile(const DrumMachineFile::Ptr& file) override
    {
        previews.push_back(file);
        return file != nullptr && enabled;
    }
    bool isPreviewEnabled() const override { return enabled; }
    bool enabled = true;
    std::vector<DrumMachineFile::Ptr> previews;
};

// Keeps the chosen style and substyle as the screen controller does: choosing one shows its
// children on the level below.
class FakeFilesDelegate : public TWDrumsFilesDelegate {
public:
    std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetCategories() override { return styles; }
    std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetSubcategories() override { return substyles; }
    std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetPatterns() override { return patterns; }
    void onTWDrumsFilesSetSubcategories(const DrumMachineFile::Ptr& style) override
    {
        chosen.push_back(style);
        style_ = style;
        substyles = style ? style->childs() : std::vector<DrumMachineFile::Ptr>{};
    }
    void onTWDrumsFilesSetPatterns(const DrumMachineFile::Ptr& substyle) override
    {
        chosen.push_back(substyle);
        substyle_ = substyle;
        patterns = substyle ? substyle->childs() : std::vector<DrumMachineFile::Ptr>{};
    }
    DrumMachineFile::Ptr onTWDrumsFilesGetStyle() override { return style_; }
    DrumMachineFile::Ptr onTWDrumsFilesGetSubstyle() override { return substyle_; }
    std::vector<DrumMachineFile::Ptr> styles, substyles, patterns;
    std::vector<DrumMachineFile::Ptr> chosen; // styles and substyles, in the order told

private:
    DrumMachineFile::Ptr style_, substyle_;
};

class FakeSwipeTarget : public TWDrumsSwipeTarget {
public:
    void selectCategoryAtIndex(int index) override { categories.push_back(index); }
    void selectSubcategoryAtIndex(int index) override { subcategories.push_back(index); }
    std::shared_ptr<TWDrumsFilesDelegate> filesDelegate() const override { return files; }
    std::shared_ptr<FakeFilesDelegate> files = std::make_shared<FakeFilesDelegate>();
    std::vector<int> categories, subcategories;
};

} // namespace TestSupport::UI
