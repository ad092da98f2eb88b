/*
 * Builds the menu's page stack and moves it on and off the screen. Setting a delegate starts the
 * updater, whose completion call leads to the first page and so to the navigation stack; until
 * then a spinner stands in, or the settings alone. Later pages go through one push step, which
 * does nothing without a stack and afterwards fits the button and the size to the page. Showing
 * and closing branch on tablet or phone, and full-screen pages either join the stack or cover the
 * presenting view. The presenting view is held weakly, so each showing first checks that it still
 * exists.
 */
#include "MTK/GlobalMenu/GlobalMenuViewController.h"

#include "Application/Sources/Panels/PopoverInMainView.h"
#include "MTK/GlobalMenu/ManualViewController.h"
#include "MTK/GlobalMenu/ServerInteractions.h"
#include "MTK/Nxux/NXStringHelpers.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;

namespace {

// Sizes a page may ask for; anything larger is no menu page.
constexpr float kWidestPage = 600, kTallestPage = 1000;

void RegisterClass()
{
    // The static initialiser runs once however many menus are made. The action name must match the
    // text pageShown gives to its "Close" button.
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registry.defineClass("GlobalMenuViewController", "ViewController");
        registry.addAction("GlobalMenuViewController", "closeButtonPressed",
                           &GlobalMenuViewController::closeButtonPressed);
        return true;
    }();
    (void)registered;
}

Rect MovedDown(Rect rect, float by)
{
    // Moved by its own height a frame lies just below its old place: y 0 with height 480 becomes y
    // 480. The slides start or end there.
    rect.origin.y += by;
    return rect;
}

} // namespace

std::shared_ptr<GlobalMenuViewController>
GlobalMenuViewController::make(const View::Ptr& presentingView, Rect presentationFrame, Services services, Setup setup)
{
    // The menu has to be owned by a shared_ptr, because display, pageShown and the delayed
    // closures call shared_from_this. For the same reason the constructor must not lead to any of
    // them.
    return std::make_shared<GlobalMenuViewController>(presentingView, presentationFrame, std::move(services),
                                                      std::move(setup));
}

// The updater is built from the members `setup_` and `services_`, not from the parameters, which
// have been moved from by then. Both must therefore stay declared before `updater_`.
GlobalMenuViewController::GlobalMenuViewController(const View::Ptr& presentingView, Rect presentationFrame,
                                                   Services services, Setup setup)
    : presentingView_(presentingView), presentationFrame_(presentationFrame), services_(std::move(services)),
      setup_(std::move(setup)), updater_(setup_.updater, services_.defaults, services_.http, setup_.log)
{
    RegisterClass();
    setPreferredContentSize(preferredMenuSize_);
    updater_.setDelegate(this);
}

GlobalMenuViewController::~GlobalMenuViewController()
{
    // The updater is a member and is destroyed after this body, so its bare pointers to this
    // object and to the delegate are taken back first.
    updater_.setDelegate(nullptr);
    updater_.setReports(nullptr);
}

void GlobalMenuViewController::viewDidLoad()
{
    view()->setBackgroundColor(getBackgroundColor());
    // makeNavigation sets `navigation_` before it touches the view, so when that is what loads the
    // view, the pages are already on their way and no spinner is needed.
    if (navigation_)
        return;
    activityIndicator_ = ActivityIndicator::make();
    const Rect bounds = view()->bounds();
    activityIndicator_->setCenter({bounds.midX(), bounds.midY()});
    activityIndicator_->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin |
                                            kFlexibleBottomMargin);
    view()->addSubview(activityIndicator_);
    activityIndicator_->startAnimating();
}

void GlobalMenuViewController::setDelegate(GlobalMenuDelegate* delegate)
{
    // Setting the same delegate again must not repeat the start checks and the menu request.
    if (delegate == delegate_)
        return;
    delegate_ = delegate;
    // Has to come before the checks, which may report at once: with the menu already unpacked,
    // checkForDefaultMenus calls back before it returns and loads the first page.
    updater_.setReports(delegate);
    if (!delegate)
        return;
    updater_.checkForDefaultMenus();
    // Kept when the delegate changes, so a second owner does not make a second news page.
    if (!news_)
        news_ = services_.pages.newsPage(*this);
}

void GlobalMenuViewController::newsUpdated(int count)
{
    // Kept even without a delegate, so numberOfNews gives the right count to one set later.
    newsCount_ = count;
    if (delegate_)
        delegate_->menuDidUpdateNews(count);
}

void GlobalMenuViewController::setPreferredMenuSize(Size size)
{
    // Used for pages created or pushed from now on, and as the fallback in pageShown. Pages
    // already on the stack are not changed here.
    preferredMenuSize_ = size;
    setPreferredContentSize(size);
}

bool GlobalMenuViewController::isShown()
{
    if (setup_.tablet)
        return popover_ && popover_->isPopoverVisible();
    const auto parent = presentingView_.lock();
    // isViewLoaded is asked first, so that the mere question does not load the view.
    return parent && isViewLoaded() && view()->superview() == parent;
}

void GlobalMenuViewController::display()
{
    // Opening starts at the root page, even if the menu was left on a deeper one or is already
    // showing. Callers that want a certain page must therefore load it after this call.
    popToRoot();
    const auto parent = presentingView_.lock();
    if (!parent)
        return;
    if (setup_.tablet) {
        // A popover still on screen is kept. Otherwise a new one is made, since closing drops the
        // old one.
        if (!popover_ || !popover_->isPopoverVisible()) {
            auto self = std::static_pointer_cast<GlobalMenuViewController>(shared_from_this());
            popover_ = PopoverController::make(self);
            popover_->setDelegate(std::static_pointer_cast<PopoverControllerDelegate>(self));
            popover_->setBackgroundColor(PopoverInMainView::popoverBackgroundColor());
            popover_->setPopoverContentSize(preferredContentSize());
            popover_->presentFromRect(presentationFrame_, *parent, kPopoverArrowAny, true);
        }
    } else if (view()->superview() != parent) {
        const Rect bounds = parent->bounds();
        // The view is placed one height below the screen before it is added, and then slides to
        // the parent's bounds: with a height of 480, from y 480 to y 0.
        view()->setFrame(MovedDown(bounds, bounds.height()));
        parent->addSubview(view());
        Animator::animate(kSlideSeconds, [this, bounds] { view()->setFrame(bounds); });
    }
    // Also told when the menu was already up, but not when the presenting view is gone.
    if (delegate_)
        delegate_->menuOpened();
}

void GlobalMenuViewController::closeButtonPressed(Control*)
{
    if (setup_.tablet) {
        // The popover holds the menu: dropping it after each showing breaks that circle.
        if (const auto popover = std::move(popover_))
            popover->dismiss(true);
    } else if (isViewLoaded() && view()->superview()) {
        // The slide may outlast the menu's last owner, so its completion checks this before it
        // touches any member.
        const std::weak_ptr<Responder> weak = shared_from_this();
        const Rect down = MovedDown(view()->frame(), view()->frame().height());
        Animator::animate(
            kSlideSeconds, [this, down] { view()->setFrame(down); },
            [this, weak](bool) {
                if (!weak.lock())
                    return;
                // Closing takes the whole menu off the screen without popping the stack, so
                // settings left on top are told by hand that they disappear.
                if (settings_ && navigation_ && navigation_->topViewController() == settings_) {
                    settings_->beginAppearanceTransition(false, false);
                    settings_->endAppearanceTransition();
                }
                view()->removeFromSuperview();
            });
    }
    // Told as soon as the closing begins, not when the slide ends, and also if nothing was
    // showing.
    if (delegate_)
        delegate_->menuClosed();
}

void GlobalMenuViewController::popoverControllerDidDismissPopover(PopoverController&)
{
    // Dropped here as in closeButtonPressed, to free the menu from the popover that holds it and
    // to let display make a new one.
    popover_.reset();
    if (delegate_)
        delegate_->menuClosed();
}

void GlobalMenuViewController::displaySettings()
{
    // Comes first because display goes back to the root, which would take the settings off again.
    display();
    loadSettingsPage();
}

void GlobalMenuViewController::displayNews()
{
    display();
    loadNewsPage();
}

void GlobalMenuViewController::popToRoot()
{
    if (navigation_)
        navigation_->popToRootViewController(false);
}

void GlobalMenuViewController::loadFirstPage()
{
    // A stack with real pages stays as it is when a further update completes; a stack made for the
    // settings alone is replaced.
    if (navigation_ && !settingsOnly_)
        return;
    const std::filesystem::path folder = getUnzippedMenuFolder();
    std::error_code error;
    ViewController::Ptr page;
    // The JSON page wins if the archive brings both. The error argument makes a missing folder or
    // file count as "not there" instead of throwing.
    if (std::filesystem::is_regular_file(folder / "home.json", error))
        page = services_.pages.jsonPage(folder / "home.json", *this);
    else if (std::filesystem::is_regular_file(folder / "home.html", error))
        page = services_.pages.webPage((folder / "home.html").string(), true, *this);
    // Without a page the indicator goes on spinning until an update brings one.
    if (!page)
        return;
    // It exists if the view was loaded before any stack, and it may still be spinning beneath a
    // stack of settings alone.
    if (activityIndicator_) {
        activityIndicator_->stopAnimating();
        activityIndicator_->removeFromSuperview();
        activityIndicator_.reset();
    }
    // Must precede makeNavigation, which ends in pageShown, where this size is read.
    page->setPreferredContentSize(preferredMenuSize_);
    makeNavigation(page);
}

void GlobalMenuViewController::makeNavigation(const ViewController::Ptr& root)
{
    if (navigation_) {
        // Takes the settings-only stack off the screen and out of the children before the new one
        // replaces it.
        navigation_->view()->removeFromSuperview();
        navigation_->removeFromParentViewController();
    }
    // Remembers whether loadFirstPage may replace this stack later.
    settingsOnly_ = root == settings_;
    navigation_ = std::make_shared<NavigationController>(root);
    addChildViewController(navigation_);
    navigation_->view()->setFrame(view()->bounds());
    navigation_->view()->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    view()->addSubview(navigation_->view());
    pageShown(*root);
}

void GlobalMenuViewController::loadPage(const std::string& pathOrAddress, bool isLocal, bool checkForConnection)
{
    const std::string json = ".json";
    // The ending is compared exactly, capitals included: for "list.json" the five characters from
    // position 4 on. The size test keeps the subtraction from running below zero for shorter
    // texts.
    const bool isJson = pathOrAddress.size() >= json.size() &&
                        pathOrAddress.compare(pathOrAddress.size() - json.size(), json.size(), json) == 0;
    if (isJson) {
        push(services_.pages.jsonPage(pathOrAddress, *this));
        return;
    }
    // JSON pages were handled above without asking for a connection. Of the others, a local page
    // opens offline unless the caller wants the check, and a remote one needs the connection in
    // any case.
    if ((!isLocal || checkForConnection) && !isConnectionAvailable())
        return;
    push(services_.pages.webPage(pathOrAddress, isLocal, *this));
}

void GlobalMenuViewController::push(const ViewController::Ptr& page)
{
    // A page the factory did not make and a menu without a stack are both passed over silently.
    if (!page || !navigation_)
        return;
    page->setPreferredContentSize(preferredMenuSize_);
    navigation_->pushViewController(page, true);
    pageShown(*page);
}

void GlobalMenuViewController::pageShown(ViewController& page)
{
    // A phone has no popover to tap away from, so the pages carry the button that closes the menu.
    if (!setup_.tablet)
        page.navigationItem().rightBarButtonItem =
            BarButtonItem::make("Close", BarButtonStyle::Plain, shared_from_this(), "closeButtonPressed");
    Size size = page.preferredContentSize();
    // A page that names no full size leaves the menu at the size it has.
    if (size.width == 0 || size.height == 0)
        return;
    // One side too large discards both: a page asking for 700 by 400 exceeds the width of 600 and
    // gets the preferred size, by default 320 by 480, not 600 by 400.
    if (size.width > kWidestPage || size.height > kTallestPage)
        size = preferredMenuSize_;
    setPreferredContentSize(size);
    if (popover_)
        popover_->setPopoverContentSize(size);
}

void GlobalMenuViewController::loadSettingsPage()
{
    if (!settings_)
        return;
    settings_->setTitle("Settings");
    // Before any menu page has been unpacked the settings still open, alone on the stack
    // until the first page takes its place.
    if (!navigation_) {
        // Set before the stack is made, because pageShown reads it from there.
        settings_->setPreferredContentSize(preferredMenuSize_);
        makeNavigation(settings_);
    } else if (navigation_->topViewController() != settings_) {
        push(settings_);
    }
}

void GlobalMenuViewController::loadNewsPage()
{
    if (!news_)
        news_ = services_.pages.newsPage(*this);
    // Unlike the settings, the news does not open without a stack; the call then does nothing.
    if (news_ && navigation_ && navigation_->topViewController() != news_) {
        // The one news page may already sit lower in the stack.
        navigation_->popToRootViewController(false);
        if (navigation_->topViewController() != news_)
            push(news_);
    }
}

void GlobalMenuViewController::showFullScreen(const ViewController::Ptr& page, const std::string& title)
{
    if (!page)
        return;
    // On a phone the page joins the menu's stack and needs a title for its bar. On a tablet it is
    // laid over the presenting view, outside the stack and the popover.
    if (!setup_.tablet) {
        page->setTitle(title);
        push(page);
        return;
    }
    const auto parent = presentingView_.lock();
    if (!parent)
        return;
    const Rect bounds = parent->bounds();
    page->view()->setFrame(MovedDown(bounds, bounds.height()));
    // The page is added as a bare subview with no controller above it, so the appearance calls are
    // made by hand around the adding.
    page->beginAppearanceTransition(true, true);
    parent->addSubview(page->view());
    page->endAppearanceTransition();
    closeButtonPressed();
    // The closure holds the page itself and not the menu, so the slide does not depend on the menu
    // staying alive.
    Animator::animate(kSlideSeconds, [page, bounds] { page->view()->setFrame(bounds); });
}

void GlobalMenuViewController::loadQuickStartPage() { showFullScreen(quickStart_, "Quick Start Guide"); }
void GlobalMenuViewController::loadInfoLegalPage() { showFullScreen(infoLegal_, "Info"); }
void GlobalMenuViewController::loadManualPage()
{
    // A build without a request router has no manual to show.
    if (const auto* manual = dynamic_cast<const ManualViewController*>(manual_.get());
        manual && manual->pendingOpenUrl().empty()) {
        notSetUp();
        return;
    }
    showFullScreen(manual_, "User Manual");
}

// Asked anew at each use. Without a delegate it is empty, which openRateLink takes as a sign to
// use the maker's page.
std::string GlobalMenuViewController::storeName() const { return delegate_ ? delegate_->appStoreAppName() : ""; }

void GlobalMenuViewController::notSetUp() { services_.alerts.showWithMessage(kNotSetUp); }

void GlobalMenuViewController::loadRatingPage()
{
    // The alert can stay open longer than the menu lives, so the button's action checks before it
    // uses `this`.
    const std::weak_ptr<Responder> weak = shared_from_this();
    services_.alerts.showWithTitle("We really appreciate you taking the time to rate or review " + setup_.displayName +
                                       ". \nThank you!",
                                   "", {"Cancel", {}}, {{"Rate/Review", [this, weak] {
                                                             if (weak.lock())
                                                                 openRateLink();
                                                         }}});
}

void GlobalMenuViewController::openRateLink()
{
    const std::string name = storeName();
    const GlobalMenuSettings& store = setup_.settings;
    // The maker's page stands in for a missing name alone. With a name but no application address
    // the result is empty and the alert appears, even if a maker's page is set.
    const std::string url = name.empty()                    ? store.storeMakerPageUrl
                            : store.storeAppPageUrl.empty() ? std::string()
                                                            : store.storeAppPageUrl + NXString::percentEscaped(name);
    if (url.empty())
        notSetUp();
    else
        services_.links.openUrl(url);
}

void GlobalMenuViewController::loadMailPage()
{
    if (!isConnectionAvailable())
        return;
    // Connection, mail account and short link are tested in turn, and the first one missing shows
    // its own alert and ends the call, so the user sees one message at a time.
    if (!services_.links.canSendMail()) {
        services_.alerts.showWithTitle("Mail account not configured. Please check your settings in System Preferences.",
                                       "", {"Cancel", {}});
        return;
    }
    if (setup_.settings.storeShortLinkBase.empty()) {
        notSetUp();
        return;
    }
    Platform::MailMessage mail;
    mail.subject = "Check out this application";
    // With an empty store name the mail carries the bare beginning of the short link.
    mail.body =
        "Check out this application: " + setup_.settings.storeShortLinkBase + NXString::percentEscaped(storeName());
    services_.links.composeMail(mail);
}

bool GlobalMenuViewController::isConnectionAvailable()
{
    // More than a question: a negative answer also shows the alert, so callers just return and add
    // no message of their own.
    if (services_.network.internetReachable())
        return true;
    services_.alerts.showWithTitle("Internet connection \nnot available. \nPlease connect and retry.", "",
                                   {"Cancel", {}});
    return false;
}
