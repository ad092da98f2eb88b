/*
 * Shows the manual in a web view whose parts come from a layout, with a cover over it until a page
 * has finished. openUrlPage stores the address, viewWillAppear loads it through gotoUrl, and the
 * web view's callbacks lift the cover and show the close bar. Whether the parent is a navigation
 * controller decides both the bar's visibility and how hidePanel leaves.
 */
#include "MTK/GlobalMenu/ManualViewController.h"

#include "MTK/GlobalMenu/GlobalMenuPageNames.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;
using GlobalMenuPageNames::StartsWith;

namespace {

} // namespace

// Ties the layout's outlet and action names to members, once for all viewers. The names must match
// those in the layout, or the members stay null.
void ManualViewController::registerClass()
{
    static const bool registered = [] {
        using Self = ManualViewController;
        auto& registry = ClassRegistry::shared();
        registry.defineClass(kLayout, "ViewController");
        registry.addOutlet(kLayout, "webView", &Self::webView_);
        registry.addOutlet(kLayout, "waitingBlack", &Self::waitingBlack_);
        registry.addOutlet(kLayout, "waitingLabel", &Self::waitingLabel_);
        registry.addOutlet(kLayout, "waitingIndicator", &Self::waitingIndicator_);
        registry.addOutlet(kLayout, "closeToolbar", &Self::closeToolbar_);
        registry.addAction(kLayout, "hidePanel", [](Responder& target, Control*) {
            if (auto* manual = dynamic_cast<Self*>(&target))
                manual->hidePanel();
        });
        // Registered with an empty body, so the name is known but pressing it does nothing.
        registry.addAction(kLayout, "backBrowser", [](Responder&, Control*) {});
        return true;
    }();
    (void)registered;
}

ManualViewController::ManualViewController(ManualSetup setup) : ViewController(kLayout), setup_(std::move(setup))
{
    registerClass();
}

void ManualViewController::viewDidLoad()
{
    // A layout without its parts leaves a viewer that shows nothing, never one that fails.
    if (!webView_ || !waitingBlack_ || !closeToolbar_) {
        // Clearing the web view switches off the later steps, which test it first; gotoUrl can
        // then use the cover and the bar without tests of its own.
        webView_.reset();
        return;
    }
    webView_->setDelegate(std::static_pointer_cast<ManualViewController>(shared_from_this()));
    if (waitingIndicator_)
        waitingIndicator_->startAnimating();
    // The leading space pushes the Done button to the right end.
    closeToolbar_->setItems({BarButtonItem::flexibleSpace(),
                             BarButtonItem::make("Done", BarButtonStyle::Done, shared_from_this(), "hidePanel")});
    if (insideNavigation())
        closeToolbar_->setHidden(true);
}

void ManualViewController::viewWillAppear(bool)
{
    // Every showing loads the manual afresh.
    if (!pendingOpenUrl_.empty() && webView_)
        gotoUrl(pendingOpenUrl_);
}

void ManualViewController::viewWillDisappear(bool)
{
    if (webView_)
        webView_->stopLoading();
}

// Asked anew each time instead of stored, since the parent can change after loading.
bool ManualViewController::insideNavigation() const
{
    return std::dynamic_pointer_cast<NavigationController>(parentViewController()) != nullptr;
}

// Before the view exists the address is only stored, and viewWillAppear loads it.
void ManualViewController::openUrlPage(const std::string& url)
{
    pendingOpenUrl_ = url;
    if (isViewLoaded() && webView_)
        gotoUrl(url);
}

// Needs the loaded layout. The bar is set again here because a link in the manual may have hidden
// it.
void ManualViewController::gotoUrl(const std::string& url)
{
    waitingBlack_->setHidden(false);
    closeToolbar_->setHidden(insideNavigation());
    webView_->loadRequest(url, kTimeoutSeconds);
}

void ManualViewController::webViewDidStartLoad(WebView&)
{
    if (!insideNavigation())
        closeToolbar_->setHidden(false);
}

void ManualViewController::webViewDidFinishLoad(WebView&)
{
    waitingBlack_->setHidden(true);
    webView_->setHidden(false);
}

bool ManualViewController::shouldStartLoadWithRequest(WebView&, const std::string& url)
{
    if (StartsWith(url, "http://closebrowser")) {
        hidePanel();
        return false;
    }
    if (StartsWith(url, "http://closetoolbar")) {
        closeToolbar_->setHidden(true);
        return false;
    }
    for (const auto& prefix : setup_.storeLinkPrefixes)
        if (!prefix.empty() && StartsWith(url, prefix)) {
            if (setup_.openUrl)
                setup_.openUrl(url);
            return false;
        }
    if (StartsWith(url, "browser://")) {
        if (setup_.openUrl)
            setup_.openUrl("http://" + url.substr(std::string_view("browser://").size()));
        return false;
    }
    return true;
}

void ManualViewController::hidePanel()
{
    if (webView_)
        webView_->stopLoading();
    if (const auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController())) {
        // Pops only while this viewer is on top, so a repeated call cannot pop another page.
        if (navigation->topViewController().get() == this)
            navigation->popViewController(true);
        return;
    }
    if (!view()->superview())
        return;
    Rect down = view()->frame();
    // Moves down by its own height: a frame at y 0 with height 480 ends at y 480.
    down.origin.y += down.height();
    const std::weak_ptr<Responder> weak = weak_from_this();
    Animator::animate(
        kSlideSeconds, [this, down] { view()->setFrame(down); },
        [this, weak](bool) {
            // The view is removed only when the slide has ended, and only if the viewer still
            // exists by then.
            if (weak.lock())
                view()->removeFromSuperview();
        });
}
