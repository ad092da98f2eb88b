/*
 * Runs the list face as a stack of pages whose order is kept only in the container's subviews.
 * switchToObject adds a page and slides it in from the right; onBack slides the top page out and
 * then removes it. Questions about the groove levels are answered afresh from the delegate on each
 * call, and a vanished delegate gives empty lists. awakeFromLayout must run before paging or
 * setPatternLinks, which use the objects it makes.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListView.h"

#include "Platform/UI/Views/Animator.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

// An index outside the level, negative ones included, gives an empty name.
std::string nameAt(const std::vector<DrumMachineFile::Ptr>& level, int index)
{
    return index >= 0 && index < static_cast<int>(level.size()) ? level[static_cast<std::size_t>(index)]->displayName()
                                                                : std::string();
}

// Compares the pointers, not the names, so two nodes with the same name stay distinct. A null
// node, or one that is not in this level, gives kNotFound.
int indexOf(const std::vector<DrumMachineFile::Ptr>& level, const DrumMachineFile::Ptr& node)
{
    const auto found = std::find(level.begin(), level.end(), node);
    return node && found != level.end() ? static_cast<int>(found - level.begin()) : TableHelperDelegate::kNotFound;
}

} // namespace

std::shared_ptr<TWDrumsListView> TWDrumsListView::make(const Rect& frame)
{
    auto view = std::make_shared<TWDrumsListView>();
    view->setFrame(frame);
    view->awakeFromLayout();
    return view;
}

TWDrumsListView::~TWDrumsListView() { dismissObject(); }

void TWDrumsListView::awakeFromLayout()
{
    // A second call keeps the pages and buttons already built.
    if (container_)
        return;
    const Size size = bounds().size;
    backButton_ = Button::make(Rect(0, 0, 60, kBarHeight));
    backButton_->setTitle("BACK");
    flipButton_ = Button::make(Rect(size.width - 60, 0, 60, kBarHeight));
    flipButton_->setTitle("FLIP");
    container_ = View::make(Rect(0, kBarHeight, size.width, size.height - kBarHeight));
    // Sliding pages travel a full width to either side; clipping keeps them from showing outside
    // the container.
    container_->setClipsToBounds(true);
    addSubview(container_);
    addSubview(backButton_);
    addSubview(flipButton_);

    styleHandler_ = std::make_shared<StyleHandler>();
    substyleHandler_ = std::make_shared<SubstyleHandler>();
    patternHandler_ = std::make_shared<PatternHandler>();
    const std::shared_ptr<ListHandler> pages[] = {styleHandler_, substyleHandler_, patternHandler_};
    for (const auto& page : pages) {
        page->buildPage(container_->bounds().size);
        page->setDelegate(this);
        page->table()->setDataSource(page);
        page->table()->setDelegate(page);
    }
    styleHandler_->titleLabel()->setText("STYLE");
    styleHandler_->setNextObject(substyleHandler_);
    substyleHandler_->setNextObject(patternHandler_);
    // The container is still empty here, so the style page appears without a slide.
    switchToObject(*styleHandler_);
}

void TWDrumsListView::setPatternLinks(const std::shared_ptr<DragAndDropEventDelegate>& cells,
                                      const std::shared_ptr<TWDrumsPreviewManager>& previews,
                                      const std::shared_ptr<UXSwitch>& previewSwitch)
{
    patternHandler_->setCellDelegate(cells);
    patternHandler_->setPreviewManager(previews);
    patternHandler_->setPreviewSwitch(previewSwitch);
}

void TWDrumsListView::dismissObject()
{
    delegate_.reset();
    // The destructor comes through here too, and a view that was never laid out has no pattern
    // page yet.
    if (patternHandler_)
        patternHandler_->setCellDelegate(nullptr);
}

std::vector<DrumMachineFile::Ptr> TWDrumsListView::styles() const
{
    auto files = delegate_.lock();
    return files ? files->onTWDrumsFilesGetCategories() : std::vector<DrumMachineFile::Ptr>{};
}

std::vector<DrumMachineFile::Ptr> TWDrumsListView::substyles() const
{
    auto files = delegate_.lock();
    // With no current style the library is not asked for substyles, and the page is simply empty.
    // patterns() applies the same rule one level down.
    return files && files->onTWDrumsFilesGetStyle() ? files->onTWDrumsFilesGetSubcategories()
                                                    : std::vector<DrumMachineFile::Ptr>{};
}

std::vector<DrumMachineFile::Ptr> TWDrumsListView::patterns() const
{
    auto files = delegate_.lock();
    return files && files->onTWDrumsFilesGetSubstyle() ? files->onTWDrumsFilesGetPatterns()
                                                       : std::vector<DrumMachineFile::Ptr>{};
}

// Each answer reads the library again, so a count and a later name may come from different levels;
// the range check in nameAt covers a row that no longer exists.
int TWDrumsListView::getCategoriesCount() { return static_cast<int>(styles().size()); }
std::string TWDrumsListView::getCategoryNameAtIndex(int index) { return nameAt(styles(), index); }
int TWDrumsListView::getSubcategoriesCount() { return static_cast<int>(substyles().size()); }
std::string TWDrumsListView::getSubcategoryNameAtIndex(int index) { return nameAt(substyles(), index); }
int TWDrumsListView::getPatternsCount() { return static_cast<int>(patterns().size()); }
std::string TWDrumsListView::getPatternNameAtIndex(int index) { return nameAt(patterns(), index); }

DrumMachineFile::Ptr TWDrumsListView::getPatternFileAtIndex(int index)
{
    // Fetched once, so the range check and the access use the same list.
    const auto level = patterns();
    return index >= 0 && index < static_cast<int>(level.size()) ? level[static_cast<std::size_t>(index)] : nullptr;
}

int TWDrumsListView::getSelectedCategory()
{
    auto files = delegate_.lock();
    return files ? indexOf(styles(), files->onTWDrumsFilesGetStyle()) : kNotFound;
}

int TWDrumsListView::getSelectedSubcategory()
{
    auto files = delegate_.lock();
    // Without a current style substyles() is empty, so this gives kNotFound even if the library
    // still reports a substyle.
    return files ? indexOf(substyles(), files->onTWDrumsFilesGetSubstyle()) : kNotFound;
}

// The index counts styles, not substyles: row 2 hands styles()[2] to the library as the parent of
// the next level. A row out of range or a vanished library changes nothing.
void TWDrumsListView::selectSubcategoryAtIndex(int index)
{
    const auto level = styles();
    if (auto files = delegate_.lock(); files && index >= 0 && index < static_cast<int>(level.size()))
        files->onTWDrumsFilesSetSubcategories(level[static_cast<std::size_t>(index)]);
}

// Here the index counts substyles: the chosen one becomes the parent whose patterns are listed.
void TWDrumsListView::selectPatternAtIndex(int index)
{
    const auto level = substyles();
    if (auto files = delegate_.lock(); files && index >= 0 && index < static_cast<int>(level.size()))
        files->onTWDrumsFilesSetPatterns(level[static_cast<std::size_t>(index)]);
}

void TWDrumsListView::switchToObject(ListHandler& handler)
{
    const auto& page = handler.view();
    const auto& stack = container_->subviews();
    // Taken before the page is added; afterwards the last subview would be the new page itself.
    const View::Ptr previous = stack.empty() ? nullptr : stack.back();
    if (std::find(stack.begin(), stack.end(), page) == stack.end()) {
        page->setTransform(AffineTransform::identity());
        page->setFrame(container_->bounds());
        container_->addSubview(page);
    }
    // Nothing to slide from: this is the first page, or the page is already on top.
    if (!previous || previous == page) {
        manageBackButton();
        return;
    }
    handler.syncSelection();
    const float width = container_->bounds().width();
    // In a container 320 wide the new page starts at +320 and moves to 0, while the previous one
    // moves from 0 to -320.
    page->setTransform(AffineTransform::translation(width, 0));
    // The completion shares ownership, so the view lives until the slide ends. This needs a view
    // held by a shared_ptr, as make() returns.
    auto self = std::static_pointer_cast<TWDrumsListView>(shared_from_this());
    Animator::animate(
        kSlideSeconds,
        [&] {
            page->setTransform(AffineTransform::identity());
            previous->setTransform(AffineTransform::translation(-width, 0));
        },
        [self](bool) { self->manageBackButton(); });
}

void TWDrumsListView::syncTables()
{
    clearCells();
    styleHandler_->syncSelection();
    substyleHandler_->syncSelection();
    patternHandler_->syncSelection();
}

void TWDrumsListView::onBack()
{
    syncTables();
    patternHandler_->previewFile(nullptr);
    // Blocks a second tap during the slide: the top page is still in the container until the end,
    // so another call would pick the same two pages. manageBackButton enables the button again, on
    // the early return as well.
    backButton_->setUserInteractionEnabled(false);
    const auto stack = container_->subviews();
    if (stack.size() < 2) {
        manageBackButton();
        return;
    }
    const auto current = stack.back();
    const auto previous = stack[stack.size() - 2];
    const float width = container_->bounds().width();
    // Places the page underneath just left of the container, so that the slide mirrors the one in
    // switchToObject: at width 320 it goes from -320 to 0 while the top page goes to +320.
    previous->setTransform(AffineTransform::translation(-width, 0));
    auto self = std::static_pointer_cast<TWDrumsListView>(shared_from_this());
    Animator::animate(
        kSlideSeconds,
        [&] {
            current->setTransform(AffineTransform::translation(width, 0));
            previous->setTransform(AffineTransform::identity());
        },
        [self, current](bool) {
            // The page must leave before the button is updated: going back from two pages to one,
            // a count taken earlier would still be 2 and keep the button visible.
            current->removeFromSuperview();
            self->manageBackButton();
        });
}

void TWDrumsListView::manageBackButton()
{
    backButton_->setHidden(container_->subviews().size() < 2);
    backButton_->setUserInteractionEnabled(true);
}
