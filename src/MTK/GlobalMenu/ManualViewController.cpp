#include "MTK/GlobalMenu/ManualViewController.h"

#include "MTK/GlobalMenu/GlobalMenuPageNames.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;
using GlobalMenuPageNames::StartsWith;

namespace {

void RegisterClass()
{
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registry.defineClass("ManualViewController", "ViewController");
        registry.addAction("ManualViewController", "hidePanel", [](Responder& target, Control*) {
            if (auto* manual = dynamic_cast<ManualViewController*>(&target))
                manual->hidePanel();
        });
        return true;
    }();
    (void)registered;
}

} // namespace

ManualViewController::ManualViewController(ManualSetup setup) : setup_(std::move(setup)) { RegisterClass(); }

void ManualViewController::viewDidLoad()
{
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(Color::white(0));
    webView_ = WebView::make();
    webView_->setFrame(Rect(0, Toolbar::kHeight, bounds.width(), bounds.height() - Toolbar::kHeight));
    webView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    webView_->setDelegate(std::static_pointer_cast<ManualViewController>(shared_from_this()));
    view()->addSubview(webView_);

    waitingBlack_ = View::make(bounds);
    waitingBlack_->setBackgroundColor(Color::white(0, 0.8f));
    waitingBlack_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    const unsigned centred = kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin | kFlexibleBottomMargin;
    waitingIndicator_ = ActivityIndicator::make(true);
    waitingIndicator_->setCenter({bounds.midX(), bounds.midY() - 20});
    waitingIndicator_->setAutoresizingMask(centred);
    waitingIndicator_->startAnimating();
    waitingLabel_ = Label::make(Rect(0, 0, 200, 24), "Loading the manual...");
    waitingLabel_->setTextColor(Color::white(1));
    waitingLabel_->setTextAlignment(TextAlignment::Center);
    waitingLabel_->setCenter({bounds.midX(), bounds.midY() + 24});
    waitingLabel_->setAutoresizingMask(centred);
    waitingBlack_->addSubview(waitingIndicator_);
    waitingBlack_->addSubview(waitingLabel_);
    view()->addSubview(waitingBlack_);

    closeToolbar_ = std::make_shared<Toolbar>();
    closeToolbar_->setFrame(Rect(0, 0, bounds.width(), Toolbar::kHeight));
    closeToolbar_->setAutoresizingMask(kFlexibleWidth | kFlexibleBottomMargin);
    closeToolbar_->setItems({BarButtonItem::flexibleSpace(),
                             BarButtonItem::make("Done", BarButtonStyle::Done, shared_from_this(), "hidePanel")});
    view()->addSubview(closeToolbar_);
    if (insideNavigation())
        closeToolbar_->setHidden(true);
}

void ManualViewController::viewWillAppear(bool)
{
    // Every showing loads the manual afresh.
    if (!pendingOpenUrl_.empty())
        gotoUrl(pendingOpenUrl_);
}

void ManualViewController::viewWillDisappear(bool)
{
    if (webView_)
        webView_->stopLoading();
}

bool ManualViewController::insideNavigation() const
{
    return std::dynamic_pointer_cast<NavigationController>(parentViewController()) != nullptr;
}

void ManualViewController::openUrlPage(const std::string& url)
{
    pendingOpenUrl_ = url;
    if (isViewLoaded())
        gotoUrl(url);
}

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
    webView_->stopLoading();
    if (const auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController())) {
        if (navigation->topViewController().get() == this)
            navigation->popViewController(true);
        return;
    }
    if (!view()->superview())
        return;
    Rect down = view()->frame();
    down.origin.y += down.height();
    const std::weak_ptr<Responder> weak = weak_from_this();
    Animator::animate(
        kSlideSeconds, [this, down] { view()->setFrame(down); },
        [this, weak](bool) {
            if (weak.lock())
                view()->removeFromSuperview();
        });
}
