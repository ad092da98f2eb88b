/*
 * Builds 128 slot buttons, fills them from the favourites file and keeps track of the lit one.
 * Taps and MIDI selections meet in onFavoriteSelected, which recalls a filled slot or hands the
 * selection back to the lit one; a hold ends in favoriteDidSave, which fills the slot and writes
 * the file. The buttons themselves hold the names and presets, and slots() gathers them from there
 * for each write. lastSelected_ is a 1-based number equal to the button's tag, with 0 for none.
 */
#include "Application/Sources/Presets/FavoritesController.h"

#include "Application/Sources/Contracts/IPresetLibrary.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

#include <cstdio>

using namespace Platform::UI;

void FavoritesController::registerClass(ClassRegistry& registry)
{
    registry.addClass<FavoritesController>("FavoritesController", "Responder");
    registry.addAction<FavoritesController>("FavoritesController",
                                            "onFavoriteSelected:", &FavoritesController::onFavoriteSelected);
    registry.addAction<FavoritesController>(
        "FavoritesController", "onFavoriteSelectedCancel:", &FavoritesController::onFavoriteSelectedCancel);
}

// Slot 6 has index 5, so page 1 and column 1: x = 320 + 7 + 78 = 405.
Rect FavoritesController::frameForSlot(int slot)
{
    const int index = slot - 1;
    return {kPageWidth * static_cast<float>(index / 4) + 7 + 78 * static_cast<float>(index % 4), 0, kButtonWidth,
            kButtonHeight};
}

void FavoritesController::awakeFromNib()
{
    setupFavorites();
    lastSelected_ = 0;
}

void FavoritesController::setupFavorites()
{
    if (!scroller_)
        scroller_ = ScrollView::make({0, 0, kPageWidth, kButtonHeight});
    // The slots past the strip's edge wait inside it, not over the panel's neighbours.
    scroller_->setClipsToBounds(true);
    const auto self = std::static_pointer_cast<FavoritesController>(shared_from_this());
    std::vector<std::shared_ptr<UXRadioSingle>> family;
    for (int n = 1; n <= kFavoriteSlotCount; ++n) {
        auto button = std::make_shared<FavouritesButton>();
        button->initWithFrame(frameForSlot(n));
        // The slot's number as the hold's object: the button must not own itself.
        button->setTimerAction(
            self,
            [](Responder& target, const UXButton::Object& object) {
                auto& strip = static_cast<FavoritesController&>(target);
                if (auto* held = strip.slot(*std::static_pointer_cast<int>(object)))
                    strip.favoriteDidSave(*held);
            },
            std::make_shared<int>(n), kHoldSeconds);
        button->addTarget(self, "onFavoriteSelected:", kTouchUpInside);
        button->addTarget(self, "onFavoriteSelectedCancel:", kTouchCancel);
        button->setValue(0);
        button->setTag(n);
        char number[8];
        std::snprintf(number, sizeof number, n <= 9 ? "0%d" : "%d", n);
        button->setMainLabelText(number);
        scroller_->addSubview(button);
        buttons_.push_back(button);
        family.push_back(button);
    }
    scroller_->setContentSize({kPageWidth * kFavoriteSlotCount / 4, scroller_->bounds().size.height});
    UXRadioSingle::setFamily(family);
    populateFavorites();
}

void FavoritesController::populateFavorites()
{
    if (!file_)
        return;
    // load calls the factory when no file exists, and calling an empty std::function throws, so a
    // missing one is replaced by an empty library.
    const FavoriteSlots slots = file_->load(factory_ ? factory_ : [] { return PresetsData(); });
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setSubLabelText(slots[i].preset.empty() ? std::string() : slots[i].name);
        buttons_[i]->setPresetData(slots[i].preset);
    }
}

// Number 0 gives null, so callers can pass lastSelected_ without first asking whether a slot is
// lit.
FavouritesButton* FavoritesController::slot(int number) const
{
    return number >= 1 && number <= static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(number - 1)].get()
                                                                      : nullptr;
}

void FavoritesController::updateLastSelectedLabelsColor(bool lit)
{
    if (auto* button = slot(lastSelected_))
        button->paintLabels(lit);
}

void FavoritesController::onFavoriteSelected(Control* sender)
{
    auto* button = dynamic_cast<FavouritesButton*>(sender);
    if (!button)
        return;
    // The old slot's labels are put back while lastSelected_ still names it; the last lines light
    // whichever slot it names by then.
    if (lastSelected_ > 0)
        updateLastSelectedLabelsColor(false);
    if (button->tag() == lastSelected_) {
        // A short acknowledgement of the lit slot's recall.
        button->setValue(0);
        // Weak, as the button may be gone when the 0.3 seconds are over.
        const std::weak_ptr<FavouritesButton> weak = buttons_[static_cast<size_t>(button->tag() - 1)];
        delayed_.performAfterDelay(kAcknowledgeSeconds, [this, weak] {
            if (auto lit = weak.lock())
                resetButtonHighlight(*lit);
        });
    }
    if (button->hasPreset()) {
        // Set before the calls below, so that code they run sees the new slot in lastSelected().
        lastSelected_ = button->tag();
        if (auto main = main_.lock())
            main->loadPreset(button->presetData(), false);
        if (didLoadFavorite_)
            didLoadFavorite_();
    } else if (lastSelected_ > 0) {
        // An empty slot recalls nothing: the family goes back to the slot that was lit.
        button->setOnFamilyTag(lastSelected_);
    }
    if (lastSelected_ > 0)
        updateLastSelectedLabelsColor(true);
}

// A cancelled button zeroes its own value before it sends this, even when it is the lit slot, so
// the lit one is turned on again.
void FavoritesController::onFavoriteSelectedCancel(Control*)
{
    if (auto* lit = slot(lastSelected_))
        lit->setOnFamilyTag(lastSelected_);
}

// The label and the preset text must both be set before store, which reads them back through
// slots(). The blink comes last because setPresetData turns the highlight off.
void FavoritesController::favoriteDidSave(FavouritesButton& button)
{
    button.setSubLabelText(currentPresetName_ ? currentPresetName_() : std::string());
    if (didLoadFavorite_)
        didLoadFavorite_();
    if (lastSelected_ > 0 && lastSelected_ != button.tag())
        updateLastSelectedLabelsColor(false);
    lastSelected_ = button.tag();
    button.setOnFamilyTag(lastSelected_);
    button.setPresetData(IPresetLibrary::hasShared() ? IPresetLibrary::shared().getCurrentPresetAsXML() : "");
    store();
    button.startBlink();
}

void FavoritesController::favouriteSelect(int index)
{
    if (scroller_) {
        const float page = static_cast<float>(index / 4);
        const float last = scroller_->contentSize().width - scroller_->bounds().size.width;
        // Index 127 is on page 31, at 9920, the last offset of a 320-point scroller; a wider one
        // stops earlier, at the content's end.
        scroller_->setContentOffset({std::max(0.0f, std::min(page * kPageWidth, last)), 0}, true);
    }
    if (index < 0 || index >= kFavoriteSlotCount)
        return;
    auto& button = *buttons_[static_cast<size_t>(index)];
    button.setOnFamilyTag(button.tag());
    onFavoriteSelected(&button);
}

bool FavoritesController::hasPresetAtIndex(int index) const
{
    const auto* button = slot(index + 1);
    return button && button->hasPreset();
}

void FavoritesController::clearSelection()
{
    if (auto* lit = slot(lastSelected_))
        lit->setValue(0);
}

// A slot's name exists only as its sub label's text: for a filled slot, whatever is set there is
// what the file gets.
FavoriteSlots FavoritesController::slots() const
{
    FavoriteSlots out;
    for (size_t i = 0; i < buttons_.size() && i < out.size(); ++i)
        out[i] = {buttons_[i]->subLabel()->text(), buttons_[i]->presetData()};
    return out;
}

void FavoritesController::store()
{
    if (file_)
        file_->store(slots());
}
