/*
 * Lists the MIDI associations, renumbers or deletes the selected one, and lays a two-page
 * promotion over the list until the user opts out. The rows come from IExternalControl through the
 * table helper: initBrowser() counts and selects, and selection changes come back to switch the
 * buttons. An edit starts in onEdit() and ends in closeEditing(), reached from Done, from the
 * tablet's keyboard going away or from leaving the page; editing_ makes sure only the first of
 * these counts. On a tablet the edit bar sits on the main view, and notices close the panel before
 * the edit and reopen it afterwards.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDIViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "Application/Sources/ExternalControl/Pages/MidiAssociationsBrowserElem.h"
#include "Application/Sources/ExternalControl/Pages/StoreRouterLink.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <cctype>
#include <cstdint>

using namespace Platform::UI;

namespace {

// The association list the page shows is MIDI's, not the foot controller's.
constexpr bool kFromFootController = false;
// The MIDI status byte for a control change on the first channel; closeEditing() puts the channel
// in its low four bits.
constexpr int kControlChange = 0xB0;
constexpr int kLastController = 127;
constexpr const char* kAdBackground4Inch = "MidiLearnBackground4Inch.png";
constexpr const char* kEditBarLayout = "ExternalControlMIDIEditBar";
constexpr const char* kTabletEditBarLayout = "iPad_ExternalControlMIDIEditBar";
constexpr const char* kAdPage1Layout = "ExternalControlMIDIAdPage1";
constexpr const char* kAdPage2Layout = "ExternalControlMIDIAdPage2";

using Self = ExternalControlMIDIViewController;

// The page's buttons by outlet, and the action each sends when touched.
struct ButtonOutlet {
    const char* outlet;
    std::shared_ptr<Button> Self::*button;
    const char* selector;
};
// The selectors must match the action names given in registerClass(). The phone's and the tablet's
// Done buttons share one action, since only one of the two edit bars is loaded.
const ButtonOutlet kButtonOutlets[] = {
    {"barButtonEdit", &Self::barButtonEdit, "onEdit:"},
    {"barButtonDelete", &Self::barButtonDelete, "onDelete:"},
    {"editDoneButton", &Self::editDoneButton, "onEditClose:"},
    {"padEditDoneButton", &Self::padEditDoneButton, "onEditClose:"},
    {"nextButton", &Self::nextButton, "onNextPage:"},
    {"showBrowserButton", &Self::showBrowserButton, "onShowBrowser:"},
    {"dontShowButton", &Self::dontShowButton, "onDontShow:"},
    {"learnMoreButton", &Self::learnMoreButton, "onLearnMore:"},
    {"learnMoreProButton", &Self::learnMoreProButton, "onLearnMorePRO:"},
    {"buyNowButton", &Self::buyNowButton, "onBuyNow:"},
    {"buyNowProButton", &Self::buyNowProButton, "onBuyNowPRO:"},
};

} // namespace

void ExternalControlMIDIViewController::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addOutlet(kClassName, "noItemsView", &Self::noItemsView);
    for (const ButtonOutlet& entry : kButtonOutlets)
        registry.addOutlet(kClassName, entry.outlet, entry.button);
    registry.addOutlet(kClassName, "tableView", &Self::tableView);
    registry.addOutlet(kClassName, "editText", &Self::editText);
    registry.addOutlet(kClassName, "padEditText", &Self::padEditText);
    registry.addOutlet(kClassName, "adPage2Background", &Self::adPage2Background);
    // The list compiles only while the handlers share one signature, because its pairs must all be
    // of the same type.
    for (const auto& [selector, action] :
         {std::pair{"onEdit:", &Self::onEdit}, std::pair{"onEditClose:", &Self::onEditClose},
          std::pair{"onDelete:", &Self::onDelete}, std::pair{"onNextPage:", &Self::onNextPage},
          std::pair{"onShowBrowser:", &Self::onShowBrowser}, std::pair{"onDontShow:", &Self::onDontShow},
          std::pair{"onLearnMore:", &Self::onLearnMore}, std::pair{"onLearnMorePRO:", &Self::onLearnMorePRO},
          std::pair{"onBuyNow:", &Self::onBuyNow}, std::pair{"onBuyNowPRO:", &Self::onBuyNowPRO},
          std::pair{"displaySettings", &Self::displaySettings}})
        registry.addAction(kClassName, selector, action);
}

// Reads leading spaces, an optional sign, then digits up to the first other character. " 12abc"
// gives 12, and text without digits, even empty, gives 0. "128" and "-5" give nothing, while "-0"
// is accepted as 0.
std::optional<int> ExternalControlMIDIViewController::controllerFromText(const std::string& text)
{
    std::size_t at = 0;
    // The cast matters because isspace and isdigit are undefined for negative char values, which
    // non-ASCII text can hold.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Testing after each digit also rules out overflow: value is at most 127 before a step, so
        // it never passes 1279.
        if (value > kLastController)
            return std::nullopt; // however many digits follow
    }
    if (negative && value != 0)
        return std::nullopt;
    return static_cast<int>(value);
}

ExternalControlMIDIViewController::ExternalControlMIDIViewController(IMainViewController& main, bool tablet)
    : ViewController(kClassName), main_(main), tablet_(tablet),
      settings_(std::make_shared<ExternalControlMIDISettings>(tablet))
{
    // Has to come before the view is loaded, since the layout looks up this class's outlets and
    // actions by name.
    registerExternalControlClasses();
    setTitle(kTitle);
}

void ExternalControlMIDIViewController::viewDidLoad()
{
    // The edit bar of this device kind and the promotion pages have layouts of their own,
    // added to the screen when they are shown.
    const auto& loader = LayoutLoader::shared();
    (tablet_ ? padEditsView : editsView) = loader.load(tablet_ ? kTabletEditBarLayout : kEditBarLayout, *this).root;
    // Loading with this page as owner connects the outlets inside these layouts, so it has to come
    // before the loop that wires the buttons.
    mpMidiAdPage1 = loader.load(kAdPage1Layout, *this).root;
    mpMidiAdPage2 = loader.load(kAdPage2Layout, *this).root;
    const auto self = shared_from_this();
    // The other device kind's edit bar was not loaded, so its Done button can be null here.
    for (const ButtonOutlet& entry : kButtonOutlets)
        if (const auto& button = this->*entry.button)
            button->addTarget(self, entry.selector, kTouchUpInside);

    auto& services = IAppServices::shared();
    keyboard_ = std::make_unique<UXKeyboard>(services.notifications());
    tableBrowser = UXCustomTableListHelper::helper();
    tableBrowser->setDelegate(this);
    tableBrowser->setTableView(tableView);
    if (tableView)
        tableView->setSeparatorColor(Color::white(0.5f));
    if (noItemsView)
        noItemsView->setHidden(true);
    // Registered at load and not removed on disappearing, so the list also follows program changes
    // that arrive while another page is on top.
    programChangeObserver_ =
        services.notifications().AddObserver(kProgramChangeNotification, [this](const Platform::Notification&) {
            // A program change recalls a preset, and with it other associations.
            if (isViewLoaded())
                initBrowser();
        });
}

void ExternalControlMIDIViewController::viewWillAppear(bool)
{
    // The associations may have changed while the page was away, so they are counted again at each
    // appearance, and the selection returns to the first row.
    initBrowser();
    if (IAppServices::shared().userDefaults().BoolForKey(kSkipAdsKey)) {
        addSetupButton();
    } else {
        // The Setup button stays away while the promotion covers the list; onShowBrowser() brings
        // it back.
        removeSetupButton();
        initAds();
    }
    if (tableView)
        tableView->reloadData();
}

void ExternalControlMIDIViewController::viewWillDisappear(bool)
{
    // Going to another page of the panel leaves the number as it was; the tablet's panel
    // giving way to the keyboard keeps this page on top and the editing on.
    const auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController());
    // Without a navigation controller as parent the page counts as left. The empty value ends the
    // edit without writing the typed number.
    if (editing_ && (!navigation || navigation->topViewController().get() != this))
        closeEditing(std::nullopt);
}

// Binds the helper to the facade and the row class, then sets the count before selecting, so that
// row 0 exists when it is chosen. An empty list makes no selection here and shows noItemsView
// instead.
void ExternalControlMIDIViewController::initBrowser()
{
    tableBrowser->setCommonViewControllerName(MidiAssociationsBrowserElem::kClassName);
    tableBrowser->setCommonID(&IExternalControl::shared());
    tableBrowser->setCount(IExternalControl::shared().midiAssociationsCount());
    const bool empty = tableBrowser->count() == 0;
    if (!empty)
        tableBrowser->setSelected(0);
    if (noItemsView)
        noItemsView->setHidden(!empty);
    ableButtons();
    updateButtonsStatus();
}

void ExternalControlMIDIViewController::onHelperSelectionChanged()
{
    ableButtons();
    updateButtonsStatus();
}

// Sets only the enabled state; updateButtonsStatus() separately sets whether the buttons take
// touches. Callers use both, so a new place that changes the selection or the count should do the
// same.
void ExternalControlMIDIViewController::ableButtons()
{
    const bool selected = tableBrowser->isSelectionValid();
    for (const auto& button : {barButtonEdit, barButtonDelete})
        if (button)
            button->setEnabled(selected);
}

void ExternalControlMIDIViewController::updateButtonsStatus()
{
    const bool usable = tableBrowser->count() > 0 && tableBrowser->isSelectionValid();
    for (const auto& button : {barButtonEdit, barButtonDelete})
        if (button)
            button->setUserInteractionEnabled(usable);
}

// Nothing is changed until the entry, the bar and the field have all been found, so an early
// return leaves the page out of editing. Only the controller number is used; name and command are
// there because the call fills them.
void ExternalControlMIDIViewController::onEdit(Control*)
{
    if (editing_ || !tableBrowser || !tableBrowser->isSelectionValid())
        return;
    std::string name;
    int controller = 0, command = 0;
    if (!IExternalControl::shared().midiAssociationGetEntry(tableBrowser->selected(), name, controller, command))
        return;
    const auto& bar = editBar();
    const auto& field = editField();
    if (!bar || !field)
        return;
    // Set before the panel is told to close, so code that runs during the closing already sees the
    // edit as active.
    editing_ = true;
    // The panel holding this page is about to close, so the bar goes on the main view, where it
    // stays visible. dismissView() is registered for the keyboard's hiding; the empty first
    // argument leaves its showing without an action.
    if (tablet_) {
        bar->setFrame(kTabletEditsFrame);
        main_.view()->addSubview(bar);
        keyboard_->bindToViewOrigin(bar);
        keyboard_->addShowingHiddenNotifications(
            {}, NXTargetAction::make(this, &ExternalControlMIDIViewController::dismissView));
        postPanelNotice(ExternalControlViewController::kCloseNotification);
    } else {
        // The main view's height, not this page's, tells the taller phones, and the bar's height
        // follows from it.
        const bool fourInch = main_.view()->bounds().height() >= Constants::kPhone4Height;
        bar->setFrame({0, 0, kPhoneEditsWidth, fourInch ? kPhone4InchEditsHeight : kPhoneEditsHeight});
        view()->addSubview(bar);
        keyboard_->bindToViewOrigin(bar);
    }
    field->setText(std::to_string(controller));
    // Taking focus is what raises the keyboard, so it comes last, once the bar is in place and
    // bound and the current number is filled in.
    field->becomeFirstResponder();
}

void ExternalControlMIDIViewController::onEditClose(Control*)
{
    if (!editing_)
        return;
    const auto controller = controllerFromText(editField()->text());
    // An out-of-range number keeps the edit open with its text, so the user can correct it.
    // Leaving the field empty is not refused: it reads as 0.
    if (!controller) {
        IAppServices::shared().alerts().showWithMessage(kOutOfRangeMessage);
        return;
    }
    closeEditing(controller);
    // closeEditing() has unbound the keyboard and cleared editing_, so dismissView() no longer
    // reopens the panel for this edit and the notice is sent here.
    if (tablet_)
        postPanelNotice(ExternalControlViewController::kOpenNotification);
}

// The tablet's keyboard went away, which confirms the number as Done would; a number out of
// range is refused here too, and the panel comes back either way.
void ExternalControlMIDIViewController::dismissView()
{
    // When Done or leaving the page ended the edit first, the flag is already off, and the number
    // is not written a second time.
    if (!editing_)
        return;
    const auto controller = controllerFromText(editField()->text());
    if (!controller)
        IAppServices::shared().alerts().showWithMessage(kOutOfRangeMessage);
    closeEditing(controller);
    postPanelNotice(ExternalControlViewController::kOpenNotification);
}

// The common end of an edit; an empty controller means the entry stays as it was. The keyboard is
// unbound and editing_ cleared first, because giving up focus below hides the keyboard, which
// could otherwise lead back through dismissView().
void ExternalControlMIDIViewController::closeEditing(std::optional<int> controller)
{
    keyboard_->unbind();
    editing_ = false;
    auto& control = IExternalControl::shared();
    // The selection is tested again because a program change can rebuild the list while the edit
    // is open.
    if (controller && tableBrowser->isSelectionValid()) {
        // A renumbered association is a control change on the Setup page's receive channel;
        // "All" (16) gives channel 1.
        const int command = kControlChange | (control.midiSettingGetChannel() & 0x0F);
        // A channel value of 4 makes 0xB4, the fifth MIDI channel; 16 masks to 0 and makes 0xB0.
        control.midiAssociationReplaceEntry(tableBrowser->selected(), *controller, command);
    }
    tableBrowser->reloadData();
    const auto& field = editField();
    if (field && field->isFirstResponder())
        field->resignFirstResponder();
    if (const auto& bar = editBar())
        bar->removeFromSuperview();
}

void ExternalControlMIDIViewController::onDelete(Control*)
{
    // Deleting is refused during an edit, as it would move another row under the selection that
    // closeEditing() writes to.
    if (editing_ || !tableBrowser || !tableBrowser->isSelectionValid())
        return;
    auto& control = IExternalControl::shared();
    std::string name;
    int controller = 0, command = 0;
    // A row the binding dropped meanwhile is not deleted twice: the list only catches up.
    if (control.midiAssociationGetEntry(tableBrowser->selected(), name, controller, command))
        control.midiAssociationDeleteEntry(tableBrowser->selected(), kFromFootController);
    // The selection keeps its place, which now holds the row that moved up; past the end it
    // is cleared.
    tableBrowser->setCount(control.midiAssociationsCount());
    // With three rows, deleting row 0 leaves the selection on the former row 1 and the buttons
    // stay on; deleting row 2 leaves no selection and both go off.
    ableButtons();
    if (noItemsView && tableBrowser->count() == 0)
        noItemsView->setHidden(false);
    updateButtonsStatus();
    // There may be no multitrack recorder, and then nothing is saved.
    if (IRecorderMultiTrax* studio = IRecorderEngine::shared().recorderMultiTrax())
        studio->DocumentSave();
}

void ExternalControlMIDIViewController::initAds()
{
    const auto page = view();
    const Rect bounds = page->bounds();
    // A tablet gets a fixed frame and a tall phone the taller picture; a shorter phone keeps what
    // the layout gave it.
    if (adPage2Background) {
        if (tablet_)
            adPage2Background->setFrame({0, 10, 320, 448});
        else if (main_.view()->bounds().height() >= Constants::kPhone4Height)
            adPage2Background->setImage(LayoutLoader::shared().imageNamed(kAdBackground4Inch));
    }
    // The first page covers the list. The second waits one page width to the right, at x = 320 on
    // a page 320 wide, until onNextPage() moves it to 0.
    if (mpMidiAdPage1) {
        mpMidiAdPage1->setFrame({0, 0, bounds.width(), bounds.height()});
        page->addSubview(mpMidiAdPage1);
    }
    if (mpMidiAdPage2) {
        mpMidiAdPage2->setFrame({bounds.width(), 0, bounds.width(), bounds.height()});
        page->addSubview(mpMidiAdPage2);
    }
}

void ExternalControlMIDIViewController::onNextPage(Control*)
{
    if (mpMidiAdPage1)
        mpMidiAdPage1->removeFromSuperview();
    // The second page is already a subview, so changing its frame is enough to show it.
    if (mpMidiAdPage2) {
        const Rect bounds = view()->bounds();
        mpMidiAdPage2->setFrame({0, 0, bounds.width(), bounds.height()});
    }
}

// Removes both pages, whichever is showing. They stay held as members, and the opt-out is not
// stored, so the promotion is laid out again at the next appearance.
void ExternalControlMIDIViewController::onShowBrowser(Control*)
{
    for (const auto& ad : {mpMidiAdPage1, mpMidiAdPage2})
        if (ad)
            ad->removeFromSuperview();
    addSetupButton();
}

void ExternalControlMIDIViewController::onDontShow(Control*)
{
    auto& defaults = IAppServices::shared().userDefaults();
    // viewWillAppear() reads this key and then skips the promotion.
    defaults.SetBool(kSkipAdsKey, true);
    defaults.Synchronize();
    onShowBrowser();
}

void ExternalControlMIDIViewController::addSetupButton()
{
    const auto self = std::static_pointer_cast<ExternalControlMIDIViewController>(shared_from_this());
    // The selector has no colon and must stay equal to the name registered in registerClass().
    navigationItem().rightBarButtonItem =
        BarButtonItem::make(kSetupTitle, BarButtonStyle::Plain, self, "displaySettings");
    // The bar is asked to update because the item was changed while the page may already be
    // showing. Without a navigation controller the item is simply kept.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->updateNavigationBar();
}

void ExternalControlMIDIViewController::removeSetupButton()
{
    navigationItem().rightBarButtonItem = nullptr;
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->updateNavigationBar();
}

void ExternalControlMIDIViewController::displaySettings(Control*)
{
    // The same settings page is pushed each time, so it keeps its loaded view; outside a
    // navigation controller the press does nothing.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->pushViewController(settings_, true);
}

void ExternalControlMIDIViewController::openStorePage(const std::string& target)
{
    StoreRouterLink::open(target, openStore_);
}

void ExternalControlMIDIViewController::postPanelNotice(const char* name)
{
    // Carries this page as the sender.
    IAppServices::shared().notifications().Post(name, this);
}
