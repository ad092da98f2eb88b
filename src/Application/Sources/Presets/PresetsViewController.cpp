/*
 * Builds the presets panel, slides its lists in and out and ties them to the favourites strip. The
 * master table has two rows: one leads to the packs, the other to the user's library, and both end
 * in setupListsForPack, which fills the categories list and pushes it. viewStack_ holds the open
 * lists, an empty stack meaning the master table, and slide animates between neighbours and runs a
 * one-shot action at the end. The callbacks wired in viewDidLoad carry the lists' requests back
 * here. On the pad the panel also steps aside while the keyboard shows.
 */
#include "Application/Sources/Presets/PresetsViewController.h"

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Presets/EditField.h"
#include "Application/Sources/Presets/FavoriteStepping.h"
#include "Application/Sources/Presets/PresetPackEditions.h"
#include "Application/Sources/Presets/PresetsListRows.h"
#include "Application/Sources/Presets/UserPresetsFile.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/Window.h"

#include <atomic>

using namespace Platform::UI;

namespace {

// The pause between the keyboard's disappearance and the popover's return.
constexpr double kRepresentSeconds = 0.1;
// Extra height of a four-inch phone screen in points: 568 - 480 = 88.
constexpr float kFourInchGrowth = 88;

template <typename List>
void registerList(ClassRegistry& registry, const std::string& name)
{
    registry.addClass<List>(name, "PresetsListScreen");
}

} // namespace

// PresetsListScreen is defined before the three lists that name it as parent. The menu button
// action is registered once, on that parent.
void registerPresetsClasses(ClassRegistry& registry)
{
    registerWidgetClasses(registry);
    registry.defineClass("PresetsListScreen", "ViewController");
    registry.addAction<PresetsListScreen>("PresetsListScreen", "onMenuButton:", &PresetsListScreen::onMenuButton);
    registry.defineClass("PresetsVCPackList", "PresetsListScreen");
    registry.defineClass("PresetsVCCategoriesList", "PresetsListScreen");
    registry.defineClass("PresetsVCPresetsList", "PresetsListScreen");
    PresetsVCPackItem::registerClasses(registry);
    EditField::registerClass(registry);
    FavoritesController::registerClass(registry);
    PresetsViewController::registerClass(registry);
}

// Ties the names used in the layout to the members. An outlet the layout does not fill stays null,
// which viewDidLoad checks before using it.
void PresetsViewController::registerClass(ClassRegistry& registry)
{
    registry.defineClass("PresetsViewController", "PopoverInMainView");
    registry.addOutlet("PresetsViewController", "presetView", &PresetsViewController::presetView);
    registry.addOutlet("PresetsViewController", "masterTable", &PresetsViewController::masterTable);
    registry.addOutlet("PresetsViewController", "favoritesScroller", &PresetsViewController::favoritesScroller);
    registry.addOutlet("PresetsViewController", "favoritesBackground", &PresetsViewController::favoritesBackground);
}

PresetsViewController::PresetsViewController(Setup setup) : setup_(std::move(setup))
{
    // A function-local static is initialised once per process, so later panels skip the
    // registration. It happens in the constructor because loadView needs the classes when it reads
    // the layout.
    static const bool registered = (registerPresetsClasses(ClassRegistry::shared()), true);
    (void)registered;
}

void PresetsViewController::loadView()
{
    setView(LayoutLoader::shared().load(setup_.context.pad ? "iPad_Presets" : "Presets", *this).root);
}

bool PresetsViewController::takeLegacyImportTurn()
{
    // exchange returns the old value: the first call gets false and so returns true, later ones
    // return false. The flag is shared by all panels in the process.
    static std::atomic<bool> taken{false};
    return !taken.exchange(true);
}

// Reads the edition's factory file afresh on each call and returns an independent copy, so changes
// to the result do not reach other callers.
PresetsData PresetsViewController::factoryLibrary() const
{
    PresetsData factory;
    factory.loadXml(
        ReadPresetFileText(setup_.folders.Resources() / ProductUI::factoryPresetFileForEdition(setup_.edition)));
    return factory;
}

void PresetsViewController::viewDidLoad()
{
    const View::Ptr root = view();
    if (!presetView) {
        presetView = View::make({0, 0, root->bounds().size.width, root->bounds().size.height - 82});
        root->addSubview(presetView);
    }
    if (!favoritesScroller) {
        favoritesScroller = ScrollView::make({0, root->bounds().size.height - 78, 320, 74});
        root->addSubview(favoritesScroller);
    }
    // Taller phones give the extra height to the lists: the root, the list area and the table
    // grow, while the favourites strip and its background move down by the same amount without
    // growing.
    if (setup_.context.fourInch && !setup_.context.pad) {
        for (const View::Ptr& grown : {root, presetView}) {
            Rect frame = grown->frame();
            frame.size.height += kFourInchGrowth;
            grown->setFrame(frame);
        }
        if (masterTable) {
            Rect frame = masterTable->frame();
            frame.size.height += kFourInchGrowth;
            masterTable->setFrame(frame);
        }
        for (const View::Ptr& moved : {View::Ptr(favoritesScroller), View::Ptr(favoritesBackground)})
            if (moved)
                moved->setCenter({moved->center().x, moved->center().y + kFourInchGrowth});
    }

    // Measured after the growth above, otherwise the lists would be 88 points short on a four-inch
    // phone.
    const float width = presetView->bounds().size.width, height = presetView->bounds().size.height;
    categoriesList_ = std::make_shared<PresetsVCCategoriesList>(width, height - PresetsListScreen::kMenuHeight);
    presetsList_ = std::make_shared<PresetsVCPresetsList>(width, height - PresetsListScreen::kMenuHeight);
    packList_ = std::make_shared<PresetsVCPackList>(kListOffset, height);
    for (const auto& list :
         std::initializer_list<std::shared_ptr<PresetsListScreen>>{categoriesList_, presetsList_, packList_}) {
        // The context is set before placeList asks for the view, so it is there while the view
        // loads.
        list->setContext(setup_.context);
        placeList(*list, list == packList_ ? kListOffset : width);
        presetView->addSubview(list->view());
        presetView->addSubview(list->menuView());
    }
    categoriesList_->setPresetsList(presetsList_);

    if (!masterTable) {
        masterTable = TableView::make({0, 0, width, height});
        // Index 0 puts the table beneath the lists added above, which slide over it.
        presetView->insertSubview(masterTable, 0);
    }
    masterPackList_->setCommonViewControllerName("MasterPresetListItem");
    // The cast settles which base the pointer refers to; with several bases, its address can
    // differ from that of the controller.
    masterPackList_->setCommonID(static_cast<PresetsRowSource*>(this));
    masterPackList_->setDelegate(this);
    masterPackList_->setTableView(masterTable);
    // The rows are fixed: rowName and onHelperSelectionChanged know just 0 and 1, so a new row
    // needs a case in both.
    masterPackList_->setCount(2);

    // The callbacks are stored in objects this controller holds. Strong pointers in them would
    // form a cycle and keep the panel alive for good.
    const std::weak_ptr<PresetsViewController> weak =
        std::static_pointer_cast<PresetsViewController>(shared_from_this());
    auto withSelf = [weak](auto call) {
        return [weak, call] {
            if (auto self = weak.lock())
                call(*self);
        };
    };
    categoriesList_->backAction = withSelf([](PresetsViewController& self) { self.popViewController(); });
    categoriesList_->showPresetsAction =
        withSelf([](PresetsViewController& self) { self.pushViewController(self.presetsList_); });
    categoriesList_->armPostAnimation = [weak](std::function<void()> action) {
        if (auto self = weak.lock())
            self->setPostAnimationOneShot(std::move(action));
    };
    presetsList_->showCategoriesAction = withSelf([](PresetsViewController& self) { self.popViewController(); });
    // A recalled preset and a lit favourite exclude each other, so each side clears the other.
    // This does not loop: clearing the list leaves no selected preset, and its handler returns
    // before it would run this action.
    presetsList_->selectionChangedAction =
        withSelf([](PresetsViewController& self) { self.favorites_->clearSelection(); });
    packList_->backAction = withSelf([](PresetsViewController& self) { self.popViewController(); });
    packList_->packChosen = [weak](const std::shared_ptr<PresetsData>& data) {
        if (auto self = weak.lock())
            self->setupListsForPack(data);
    };

    setupPacks();
    loadUserPresets();

    favorites_->setScroller(favoritesScroller);
    favorites_->setScrollerBackground(favoritesBackground);
    favorites_->setFile(
        std::make_unique<FavoritesFile>(setup_.folders.Private() / "favorites.xml", setup_.version, favoritesQueue_));
    favorites_->setFactoryPresets([this] { return factoryLibrary(); });
    favorites_->setMainViewController(setup_.context.main);
    favorites_->setCurrentPresetName([weak] {
        auto self = weak.lock();
        return self ? self->currentPresetName() : std::string();
    });
    favorites_->setDidLoadFavoriteAction(
        withSelf([](PresetsViewController& self) { self.presetsList_->clearSelection(); }));
    // Comes last, when the file, the views and the callbacks have been handed over.
    favorites_->awakeFromNib();
}

// kListOffset is the parking position: slide moves a list from there to 0 and back. packList_ must
// exist before the first call, because the height depends on comparing with it.
void PresetsViewController::placeList(PresetsListScreen& list, float width)
{
    // Just below its menu bar, outside the area until it slides in; the pack list runs the
    // area's whole height (its last rows pass under the strip's edge).
    const float height = presetView->bounds().size.height;
    const float listHeight = &list == packList_.get() ? height : height - PresetsListScreen::kMenuHeight;
    list.view()->setFrame({kListOffset, PresetsListScreen::kMenuHeight, width, listHeight});
    list.menuView()->setFrame({0, 0, presetView->bounds().size.width, PresetsListScreen::kMenuHeight});
    list.menuView()->setAlpha(0);
    // Parked outside the area, a list is neither drawn nor touched.
    list.view()->setHidden(true);
}

void PresetsViewController::setupPacks()
{
    std::vector<std::shared_ptr<PresetPack>> packs;
    for (const auto& source : presetPackSources(setup_.edition))
        packs.push_back(PresetPack::packWithUserPresets(std::nullopt, source.factoryFile, setup_.folders, source.name));
    packList_->setPresetPacks(std::move(packs));
}

void PresetsViewController::loadUserPresets()
{
    // The leading colons pick the free function; without them the name would find this member.
    userPresets_ = ::loadUserPresets(setup_.folders, setup_.edition);
    // The turn is used up even when no old file is found, so a panel built later in the same run
    // does not look again.
    if (!takeLegacyImportTurn())
        return;
    if (const auto legacy = legacyPresetsFile(setup_.folders); !legacy.empty())
        importLegacyPresets(legacy, *userPresets_, factoryLibrary());
}

void PresetsViewController::pushViewController(const std::shared_ptr<PresetsListScreen>& list)
{
    // A second tap during the slide would otherwise stack the same list twice and take two steps
    // back to leave.
    if (!viewStack_.empty() && viewStack_.back() == list)
        return;
    const auto below = viewStack_.empty() ? nullptr : viewStack_.back();
    viewStack_.push_back(list);
    presetView->bringSubviewToFront(list->view());
    presetView->bringSubviewToFront(list->menuView());
    slide(list, below, true);
}

void PresetsViewController::popViewController()
{
    if (viewStack_.empty())
        return;
    const auto top = viewStack_.back();
    // Popped before the slide starts, so topView already names the list being uncovered when the
    // slide ends.
    viewStack_.pop_back();
    slide(top, viewStack_.empty() ? nullptr : viewStack_.back(), false);
}

Platform::UI::View::Ptr PresetsViewController::topView() const
{
    return viewStack_.empty() ? View::Ptr(masterTable) : viewStack_.back()->view();
}

void PresetsViewController::slide(const std::shared_ptr<PresetsListScreen>& top,
                                  const std::shared_ptr<PresetsListScreen>& below, bool in)
{
    const std::weak_ptr<PresetsViewController> weak =
        std::static_pointer_cast<PresetsViewController>(shared_from_this());
    // Only the list on top shows once a slide ends: a list under it, shorter or with fewer
    // rows, would show its own rows past the top one's last and take their taps.
    const View::Ptr under = below ? below->view() : View::Ptr(masterTable);
    top->view()->setHidden(false);
    // The view underneath was hidden when the push ended, so it has to show again before the top
    // list moves off it.
    if (under && !in)
        under->setHidden(false);
    Animator::animate(
        kSlideSeconds,
        [&] {
            Rect frame = top->view()->frame();
            frame.origin.x = in ? 0 : kListOffset;
            top->view()->setFrame(frame);
            top->menuView()->setAlpha(in ? 1.0f : 0.0f);
            // The menu bars cross-fade in place while the list moves. The master table has no such
            // bar, hence the test.
            if (below)
                below->menuView()->setAlpha(in ? 0.0f : 1.0f);
        },
        [weak, hidden = in ? under : top->view()](bool) {
            // A list the player left again at once is still the top one.
            auto self = weak.lock();
            if (hidden && self && self->topView() != hidden)
                hidden->setHidden(true);
            if (!self || !self->postAnimationOneShot_)
                return;
            // Taken out and cleared before it runs, so an action that arms a new one does not have
            // it wiped afterwards.
            const auto action = std::move(self->postAnimationOneShot_);
            self->postAnimationOneShot_ = nullptr;
            action();
        });
}

void PresetsViewController::setupListsForPack(const std::shared_ptr<PresetsData>& data)
{
    auto* defaults = setup_.defaults;
    // A missing key counts as a fresh install, as does a missing settings store. Once the key has
    // been stored as false, KeyExists is true, BoolForKey is false and the result is false.
    const bool fresh = !defaults || !defaults->KeyExists(kFreshInstallKey) || defaults->BoolForKey(kFreshInstallKey);
    categoriesList_->setPresetsData(data);
    // Compares the pointers, so opening a pack does not use up the first-time prompt; it waits for
    // the user's own library.
    if (fresh && data == userPresets_) {
        if (defaults)
            defaults->SetBool(kFreshInstallKey, false);
        const std::weak_ptr<PresetsVCCategoriesList> list = categoriesList_;
        // Armed before the push below, whose slide runs it at its end: the name entry then opens
        // over a categories list that has arrived.
        setPostAnimationOneShot([list] {
            if (auto categories = list.lock())
                categories->addCategory();
        });
    }
    pushViewController(categoriesList_);
}

void PresetsViewController::onHelperSelectionChanged()
{
    const int row = masterPackList_->selected();
    if (row == 0)
        pushViewController(packList_);
    else if (row == 1)
        setupListsForPack(userPresets_);
}

std::string PresetsViewController::rowName(int row) const
{
    return row == 0 ? "Preset Packs" : row == 1 ? "User Presets" : "";
}

// Not a plain getter: without a selected preset it uses up a number. With 4 stored, it stores 5
// and returns "User 5". Without a settings store it returns "User 1" each time.
std::string PresetsViewController::currentPresetName()
{
    if (const auto preset = presetsList_ ? presetsList_->selectedPreset() : nullptr)
        return preset->name();
    const int next = (setup_.defaults ? setup_.defaults->IntegerForKey(kUserFavoriteCountKey) : 0) + 1;
    if (setup_.defaults)
        setup_.defaults->SetInteger(kUserFavoriteCountKey, next);
    return "User " + std::to_string(next);
}

void PresetsViewController::onMidiProgramChange(int program) { favorites_->favouriteSelect(program); }

void PresetsViewController::stepFavorites(bool forward)
{
    // The search for the next slot is given the last selected one, the direction and a test for
    // filled slots. It may find no target, and then the selection stays as it is.
    const auto target = favoriteStepTarget(favorites_->lastSelected(), forward,
                                           [this](int index) { return favorites_->hasPresetAtIndex(index); });
    if (target)
        favorites_->favouriteSelect(*target);
}

Size PresetsViewController::popoverContentSize() const
{
    return setup_.context.pad ? Size{320, 416} : PopoverInMainView::popoverContentSize();
}

void PresetsViewController::viewAsPopoverVisibilityChanged(bool visible)
{
    const auto main = setup_.context.main.lock();
    // On the phone the panel lights its open button and hides the player's footer while it shows.
    // The keyboard handling further down is for the pad's popover alone.
    if (!setup_.context.pad) {
        if (const auto button = main ? main->presetOpenButton() : nullptr)
            button->setValue(visible ? 1.0f : 0.0f);
        if (main)
            main->setPlayerFooterHidden(visible);
        return;
    }
    if (!visible || !setup_.context.notices) {
        // Assigning empty observers drops the subscriptions, so a hidden panel no longer reacts to
        // the keyboard.
        keyboardShowObserver_ = {};
        keyboardHideObserver_ = {};
        return;
    }
    const std::weak_ptr<PresetsViewController> weak =
        std::static_pointer_cast<PresetsViewController>(shared_from_this());
    keyboardShowObserver_ =
        setup_.context.notices->AddObserver(Window::kKeyboardWillShowNotice, [weak](const Platform::Notification&) {
            if (auto self = weak.lock())
                self->keyboardWillShow();
        });
    keyboardHideObserver_ =
        setup_.context.notices->AddObserver(Window::kKeyboardDidHideNotice, [weak](const Platform::Notification&) {
            if (auto self = weak.lock())
                self->keyboardDidHide();
        });
}

void PresetsViewController::keyboardWillShow()
{
    // Cancels a return still pending from an earlier hide, which would bring the popover back
    // while the keyboard is up, for instance when one text entry follows another within 0.1
    // seconds.
    represent_.cancelAll();
    if (popover())
        popover()->dismiss(false);
}

void PresetsViewController::keyboardDidHide()
{
    represent_.performAfterDelay(kRepresentSeconds, [this] {
        const auto main = setup_.context.main.lock();
        const auto button = main ? main->presetOpenButton() : nullptr;
        // Checked when the delay is over and not when it starts, as the popover, the main
        // controller or its button may be gone by then.
        if (!popover() || !main || !button)
            return;
        // The button's bounds are in its own coordinates and are converted to those of the main
        // view, the view the popover is presented in.
        popover()->presentFromRect(button->convertRectTo(button->bounds(), main->view().get()), *main->view(),
                                   kPopoverArrowUp | kPopoverArrowDown | kPopoverArrowLeft | kPopoverArrowRight, false);
    });
}

void PresetsViewController::viewInPopoverDidHide()
{
    const auto main = setup_.context.main.lock();
    // The pad's button is reset here, since viewAsPopoverVisibilityChanged sets it just on the
    // phone. The help tips follow on both.
    if (setup_.context.pad)
        if (const auto button = main ? main->presetOpenButton() : nullptr)
            button->setValue(0);
    if (main)
        main->displayHelpTipsIfNecessary();
}
