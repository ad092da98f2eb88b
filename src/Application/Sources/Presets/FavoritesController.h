#pragma once
// The favourites strip: 128 numbered slots in a horizontally scrolling row, four to a
// 320-point page. A tap on a filled slot recalls its preset through the main screen; holding
// a slot for 2 seconds stores the current rig in it under the current preset's name and
// writes the file; MIDI program changes and the previous and next commands select slots.
// Main thread only; the file is written on its own background queue.

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Presets/FavoritesFile.h"
#include "Application/Sources/Presets/FavouritesButton.h"
#include "MTK/Nxux/NXDelayedCalls.h"
#include "Platform/RunLoop/SerialQueue.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ImageView.h"

#include <functional>
#include <memory>
#include <vector>

class FavoritesController : public Platform::UI::Responder {
public:
    static constexpr double kHoldSeconds = 2.0;
    static constexpr double kAcknowledgeSeconds = 0.3;
    static constexpr float kPageWidth = 320, kButtonWidth = 72, kButtonHeight = 74;

    std::string className() const override { return "FavoritesController"; }

    // Where the slots live and how they are stored; then awakeFromNib builds and fills them.
    void setScroller(std::shared_ptr<Platform::UI::ScrollView> scroller) { scroller_ = std::move(scroller); }
    void setScrollerBackground(std::shared_ptr<Platform::UI::ImageView> view) { background_ = std::move(view); }
    void setFile(std::unique_ptr<FavoritesFile> file) { file_ = std::move(file); }
    // Read only on a first run, when no file exists.
    void setFactoryPresets(std::function<PresetsData()> factory) { factory_ = std::move(factory); }
    void setMainViewController(std::weak_ptr<IMainViewController> main) { main_ = std::move(main); }
    // The name a store gives its slot (the presets panel's current preset name).
    void setCurrentPresetName(std::function<std::string()> name) { currentPresetName_ = std::move(name); }
    // Performed after a recall or a store (the presets list loses its selection).
    void setDidLoadFavoriteAction(std::function<void()> action) { didLoadFavorite_ = std::move(action); }

    // Builds the strip and fills it; nothing is selected.
    void awakeFromNib();
    void setupFavorites();
    void populateFavorites();

    // Slot n (1 to 128) stands at this frame in the scroller's content.
    static Platform::UI::Rect frameForSlot(int slot);

    void onFavoriteSelected(Platform::UI::Control* sender);
    void onFavoriteSelectedCancel(Platform::UI::Control* sender);
    void favoriteDidSave(FavouritesButton& button);
    // A 0-based slot index from MIDI: scrolls to its page and handles it as a tap.
    void favouriteSelect(int index);
    bool hasPresetAtIndex(int index) const;
    // The lit slot goes dark; lastSelected and the labels stay, so next and previous go on
    // from it.
    void clearSelection();
    void updateLastSelectedLabelsColor(bool lit);
    void resetButtonHighlight(FavouritesButton& button) { button.setValue(1); }

    int lastSelected() const { return lastSelected_; }
    const std::vector<std::shared_ptr<FavouritesButton>>& favButtons() const { return buttons_; }
    FavoritesFile* file() const { return file_.get(); }

    static void registerClass(Platform::UI::ClassRegistry& registry);

private:
    FavouritesButton* slot(int number) const;
    FavoriteSlots slots() const;
    void store();

    std::shared_ptr<Platform::UI::ScrollView> scroller_;
    std::shared_ptr<Platform::UI::ImageView> background_;
    std::vector<std::shared_ptr<FavouritesButton>> buttons_;
    std::unique_ptr<FavoritesFile> file_;
    std::function<PresetsData()> factory_;
    std::weak_ptr<IMainViewController> main_;
    std::function<std::string()> currentPresetName_;
    std::function<void()> didLoadFavorite_;
    int lastSelected_ = 0;
    NXDelayedCalls delayed_;
};
