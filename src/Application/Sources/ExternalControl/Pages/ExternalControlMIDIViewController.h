#pragma once
// The MIDI page of the external-control panel: the learned associations of rig parameters
// to controller numbers, each of which the player may renumber or delete, and the way to
// the MIDI Setup page. Until the player declines them for good, two promotion pages for
// the MIDI interfaces cover the list each time the page shows.
//
// Renumbering raises an edit bar with a number field: on a tablet over the main screen
// while the panel gives way to the keyboard, on a phone over the page. A number outside
// 0 to 127 is refused, however the editing ends; a renumbered association listens on the
// receive channel of the Setup page.

#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDISettings.h"
#include "Application/Sources/ExternalControl/Pages/StoreRouterLink.h"
#include "MTK/Nxux/Widgets/UXCustomTableListHelper.h"
#include "MTK/Nxux/Widgets/UXKeyboard.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class IMainViewController;

class ExternalControlMIDIViewController final : public Platform::UI::ViewController,
                                                public UXCustomTableListHelperDelegate {
public:
    static constexpr const char* kClassName = "ExternalControlMIDIViewController";
    static constexpr const char* kTitle = "MIDI";
    static constexpr const char* kSkipAdsKey = "skip_kelvo_midi_ads";
    static constexpr const char* kProgramChangeNotification = "kMidiProgramChange";
    static constexpr const char* kOutOfRangeMessage = "Control must be from 0 to 127";
    static constexpr const char* kSetupTitle = "Setup";
    static constexpr const char* kStoreNotSetUpMessage = StoreRouterLink::kNotSetUpMessage;
    static constexpr Platform::UI::Rect kTabletEditsFrame{0, 702, 1024, 66};
    static constexpr float kPhoneEditsWidth = 320, kPhone4InchEditsHeight = 504, kPhoneEditsHeight = 416;
    // The store pages the promotion's buttons lead to.
    static constexpr const char* kLearnMoreMidiTarget = "LEARNMOREKELVOMIDI2";
    static constexpr const char* kLearnMoreProTarget = "LEARNMOREKELVOPRO";
    static constexpr const char* kBuyMidiTarget = "BUYKELVOMIDI2";
    static constexpr const char* kBuyProTarget = "BUYKELVOPRO";

    ExternalControlMIDIViewController(IMainViewController& main, bool tablet);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // A controller number as typed: leading blanks and a sign allowed, the digits up to the
    // first other character, no digits reading 0; none when it is outside 0 to 127.
    static std::optional<int> controllerFromText(const std::string& text);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void onEdit(Platform::UI::Control* sender = nullptr);
    void onEditClose(Platform::UI::Control* sender = nullptr);
    void onDelete(Platform::UI::Control* sender = nullptr);
    void onNextPage(Platform::UI::Control* sender = nullptr);
    void onShowBrowser(Platform::UI::Control* sender = nullptr);
    void onDontShow(Platform::UI::Control* sender = nullptr);
    void onLearnMore(Platform::UI::Control* = nullptr) { openStorePage(kLearnMoreMidiTarget); }
    void onLearnMorePRO(Platform::UI::Control* = nullptr) { openStorePage(kLearnMoreProTarget); }
    void onBuyNow(Platform::UI::Control* = nullptr) { openStorePage(kBuyMidiTarget); }
    void onBuyNowPRO(Platform::UI::Control* = nullptr) { openStorePage(kBuyProTarget); }
    void displaySettings(Platform::UI::Control* sender = nullptr);

    void onHelperSelectionChanged() override;

    bool isEditing() const { return editing_; }
    // The edit bar of this device kind and its number field.
    const std::shared_ptr<Platform::UI::View>& editBar() const { return tablet_ ? padEditsView : editsView; }
    const std::shared_ptr<Platform::UI::TextField>& editField() const { return tablet_ ? padEditText : editText; }
    const std::shared_ptr<ExternalControlMIDISettings>& settingsViewController() const { return settings_; }
    // Opens a store page's address; by default the desktop's browser does. While the store
    // router's host is not set, the buttons say the service is not set up instead.
    using StorePageOpener = StoreRouterLink::Opener;
    void setStorePageOpener(StorePageOpener opener) { openStore_ = std::move(opener); }

    std::shared_ptr<UXCustomTableListHelper> tableBrowser;
    std::shared_ptr<Platform::UI::TableView> tableView;
    std::shared_ptr<Platform::UI::View> noItemsView;
    // Loaded from layouts of their own with the page, shown over it when needed.
    std::shared_ptr<Platform::UI::View> editsView, padEditsView, mpMidiAdPage1, mpMidiAdPage2;
    std::shared_ptr<Platform::UI::TextField> editText, padEditText;
    std::shared_ptr<Platform::UI::Button> barButtonEdit, barButtonDelete, dontShowButton, nextButton;
    std::shared_ptr<Platform::UI::Button> editDoneButton, padEditDoneButton, showBrowserButton, learnMoreButton,
        learnMoreProButton, buyNowButton, buyNowProButton;
    std::shared_ptr<Platform::UI::ImageView> adPage2Background;

private:
    void initBrowser();
    void ableButtons();
    void updateButtonsStatus();
    // Stores the number when given, then ends the editing.
    void closeEditing(std::optional<int> controller);
    // The tablet's keyboard went away.
    void dismissView();
    void initAds();
    void addSetupButton();
    void removeSetupButton();
    void openStorePage(const std::string& target);
    void postPanelNotice(const char* name);

    IMainViewController& main_;
    const bool tablet_;
    bool editing_ = false;
    std::unique_ptr<UXKeyboard> keyboard_;
    std::shared_ptr<ExternalControlMIDISettings> settings_;
    Platform::NotificationObserver programChangeObserver_;
    StorePageOpener openStore_;
};
