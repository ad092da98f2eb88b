#pragma once
// The presets panel: a small stack of lists sliding in from the right (the master list,
// then the packs, a library's categories and a category's presets), the user's own library
// in Documents and the edition's locked factory packs, and the favourites strip, which it
// names stored slots for and hands program changes and previous/next commands to. On a
// tablet a 320 x 416 popover that steps out of the keyboard's way; on a phone a page of the
// main screen. Main thread only.

#include "Application/Sources/Panels/PopoverInMainView.h"
#include "Application/Sources/Presets/FavoritesController.h"
#include "Application/Sources/Presets/PresetPack.h"
#include "Application/Sources/Presets/PresetsContext.h"
#include "Application/Sources/Presets/PresetsVCCategoriesList.h"
#include "Application/Sources/Presets/PresetsVCPackList.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Folders/Folders.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PresetsViewController : public PopoverInMainView,
                              public UXCustomTableListHelperDelegate,
                              public PresetsRowSource {
public:
    static constexpr double kSlideSeconds = 0.25;
    static constexpr float kListOffset = 320;
    static constexpr const char* kFreshInstallKey = "fresh_install_preset_automation";
    static constexpr const char* kUserFavoriteCountKey = "user_favorite_count";

    struct Setup {
        std::string edition; // the application identifier, e.g. "tonewellpadfull"
        std::string version; // written into the favourites file
        Platform::Folders folders;
        Platform::UserDefaults* defaults = nullptr;
        PresetsContext context;
    };

    explicit PresetsViewController(Setup setup);
    std::string className() const override { return "PresetsViewController"; }
    // "Presets", or "iPad_Presets" on a tablet.
    void loadView() override;
    void viewDidLoad() override;

    void setupPacks();
    void loadUserPresets();
    // Once per run of the program, whichever panel asks first.
    static bool takeLegacyImportTurn();

    void pushViewController(const std::shared_ptr<PresetsListScreen>& list);
    void popViewController();
    void setupListsForPack(const std::shared_ptr<PresetsData>& data);
    void setPostAnimationOneShot(std::function<void()> action) { postAnimationOneShot_ = std::move(action); }

    std::string currentPresetName();
    void onMidiProgramChange(int program);
    void onMidiPreviousPreset() { stepFavorites(false); }
    void onMidiNextPreset() { stepFavorites(true); }
    void onPresetsClose() { hideViewAsPopover(); }

    Platform::UI::Size popoverContentSize() const override;
    void viewAsPopoverVisibilityChanged(bool visible) override;
    void viewInPopoverDidHide() override;
    void viewAsPopoverShouldDismiss() override { onPresetsClose(); }

    // The master list.
    void onHelperSelectionChanged() override;
    std::string rowName(int row) const override;

    const std::shared_ptr<PresetsVCPackList>& packList() const { return packList_; }
    const std::shared_ptr<PresetsVCCategoriesList>& categoriesList() const { return categoriesList_; }
    const std::shared_ptr<PresetsVCPresetsList>& presetsList() const { return presetsList_; }
    const std::shared_ptr<FavoritesController>& favorites() const { return favorites_; }
    const std::shared_ptr<PresetsData>& userPresets() const { return userPresets_; }
    const std::shared_ptr<UXCustomTableListHelper>& masterPackList() const { return masterPackList_; }
    const std::vector<std::shared_ptr<PresetsListScreen>>& viewStack() const { return viewStack_; }

    std::shared_ptr<Platform::UI::View> presetView;
    std::shared_ptr<Platform::UI::TableView> masterTable;
    std::shared_ptr<Platform::UI::ScrollView> favoritesScroller;
    std::shared_ptr<Platform::UI::ImageView> favoritesBackground;

    static void registerClass(Platform::UI::ClassRegistry& registry);

private:
    void placeList(PresetsListScreen& list, float width);
    void slide(const std::shared_ptr<PresetsListScreen>& top, const std::shared_ptr<PresetsListScreen>& below, bool in);
    // The list the player sees: the top of the stack, else the master list.
    Platform::UI::View::Ptr topView() const;
    void stepFavorites(bool forward);
    void keyboardWillShow();
    void keyboardDidHide();
    PresetsData factoryLibrary() const;

    Setup setup_;
    // Declared before the strip that writes through it, so it outlives the strip.
    Platform::SerialQueue favoritesQueue_;
    std::shared_ptr<UXCustomTableListHelper> masterPackList_ = UXCustomTableListHelper::helper();
    std::shared_ptr<PresetsVCPackList> packList_;
    std::shared_ptr<PresetsVCCategoriesList> categoriesList_;
    std::shared_ptr<PresetsVCPresetsList> presetsList_;
    std::shared_ptr<FavoritesController> favorites_ = std::make_shared<FavoritesController>();
    std::shared_ptr<PresetsData> userPresets_;
    std::vector<std::shared_ptr<PresetsListScreen>> viewStack_;
    std::function<void()> postAnimationOneShot_;
    Platform::NotificationObserver keyboardShowObserver_, keyboardHideObserver_;
    NXDelayedCalls represent_;
};

// Every class of the preset screens, for layouts and actions; once per registry.
void registerPresetsClasses(Platform::UI::ClassRegistry& registry);
