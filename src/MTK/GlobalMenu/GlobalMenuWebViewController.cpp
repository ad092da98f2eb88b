/*
 * Shows one HTML page in a web view and decides for each requested address whether the view loads
 * it, the menu acts on it or it is handed outside. viewDidLoad builds the views and starts the
 * first load; when a load finishes, a script asks the page for its footer and title, and the
 * answer arrives in a callback that fills the toolbar. A pressed footer button sends its link back
 * through the web view to route, which swaps in the real file. urlToDisplay_ ties these together:
 * it marks the current button and keeps a link to the shown page from reloading it.
 */
#include "MTK/GlobalMenu/GlobalMenuWebViewController.h"

#include "MTK/GlobalMenu/GlobalMenuFooterButton.h"
#include "MTK/GlobalMenu/GlobalMenuPageNames.h"
#include "MTK/GlobalMenu/GlobalMenuViewController.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

using namespace Platform::UI;
using namespace GlobalMenuPageNames;

// The typeof test keeps a page without footer_data from raising an error; it answers count "0" and
// no entries. The loop ends at 16 entries, at the count or at the first missing entry. String()
// turns every value into text, so an entry without a name is called "undefined".
const char* const GlobalMenuWebViewController::kPageScript =
    "(function(){var f=(typeof footer_data==='object'&&footer_data&&footer_data.footer)||null;"
    "var n=f?String(f.length):'0';var e=[];"
    "if(f){for(var i=0;i<16&&i<(parseInt(n,10)||0);i++){var x=f[i];if(!x)break;"
    "e.push({name:String(x.name),action:String(x.action)});}}"
    "return JSON.stringify({count:n,entries:e,title:String(document.title)});})()";

namespace {

const Color kFooterGrey = Color::white(0.5f);

// The static makes registration run once, however many controllers are built. The action name must
// stay the same as the one showFooter gives its buttons.
void RegisterClass()
{
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registry.defineClass("GlobalMenuWebViewController", "ViewController");
        registry.addAction("GlobalMenuWebViewController",
                           "footerButtonPressed:", &GlobalMenuWebViewController::footerButtonPressed);
        return true;
    }();
    (void)registered;
}

// The integer a text begins with, as the page's count is read: "3" is 3, "x" is 0.
int LeadingInteger(const std::string& text)
{
    long value = 0;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // The limit is tested before each digit, so the value cannot pass 9999999 and fits an int:
    // "12345678" stops at 1234567. A sign is no digit, so "-3" gives 0.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int>(value);
}

// A file address for a path; a relative path resolves from the root folder, so a footer's
// "appfooterurl://page.html" becomes "file:///appfooterurl:/page.html".
std::string FileUrl(const std::string& path)
{
    std::string absolute = path.empty() || path[0] != '/' ? "/" + path : path;
    std::string collapsed;
    for (const char c : absolute)
        if (!(c == '/' && !collapsed.empty() && collapsed.back() == '/'))
            collapsed += c;
    return "file://" + collapsed;
}

// The text after `marker` in `url`, or nothing when the marker is missing.
std::string After(const std::string& url, const std::string& marker)
{
    // The first marker counts. A missing marker and a marker with nothing behind it both give
    // empty text, and callers treat them alike.
    const size_t at = url.find(marker);
    return at == std::string::npos ? std::string() : url.substr(at + marker.size());
}

// The text of `object`'s field `name`, or nothing when either is of another kind.
std::optional<std::string> TextField(const nlohmann::json& object, const char* name)
{
    if (!object.is_object())
        return std::nullopt;
    const auto field = object.find(name);
    // The kind is tested before get, which throws when the field is not text.
    if (field == object.end() || !field->is_string())
        return std::nullopt;
    return field->get<std::string>();
}

// The result is put between quotes in a script, where a quote of its own would end the string
// early: "F'R1" becomes "FR".
std::string LettersOnly(const std::string& text)
{
    std::string letters;
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += c;
    return letters;
}

} // namespace

// The menu must already be held by a shared_ptr, or shared_from_this throws. It is kept weakly, so
// a page does not keep its menu alive. The web view stays null until viewDidLoad.
GlobalMenuWebViewController::GlobalMenuWebViewController(std::string page, bool local, GlobalMenuViewController& menu,
                                                         GlobalMenuWebSetup setup)
    : urlToDisplay_(std::move(page)), local_(local),
      menu_(std::static_pointer_cast<GlobalMenuViewController>(menu.shared_from_this())), setup_(std::move(setup))
{
    RegisterClass();
}

void GlobalMenuWebViewController::viewDidLoad()
{
    view()->setBackgroundColor(GlobalMenuViewController::getBackgroundColor());
    const Rect bounds = view()->bounds();
    webView_ = WebView::make();
    webView_->setFrame(bounds);
    webView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    // Set before load() below, so that the first request already passes through this delegate.
    webView_->setDelegate(std::static_pointer_cast<GlobalMenuWebViewController>(shared_from_this()));
    view()->addSubview(webView_);
    const unsigned centred = kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin | kFlexibleBottomMargin;
    indicator_ = ActivityIndicator::make();
    indicator_->setCenter({bounds.midX(), bounds.midY()});
    indicator_->setAutoresizingMask(centred);
    view()->addSubview(indicator_);
    disconnected_ = Label::make(Rect(0, 0, 100, 20), kUpdating);
    disconnected_->setHidden(true);
    disconnected_->setAutoresizingMask(centred);
    disconnected_->setTextColor(Color::white(1));
    disconnected_->setBackgroundColor(Color::clear());
    disconnected_->setTextAlignment(TextAlignment::Center);
    disconnected_->sizeToFit();
    // Centred only after sizeToFit, because the 100 by 20 frame above is provisional.
    disconnected_->setCenter({bounds.midX(), bounds.midY()});
    view()->addSubview(disconnected_);
    load();
}

// A page still loading is left to webViewDidFinishLoad. Otherwise the footer is read again,
// because the toolbar belongs to the navigation controller and not to this page.
void GlobalMenuWebViewController::viewDidAppear(bool)
{
    if (webView_->isLoading())
        return;
    indicator_->stopAnimating();
    populateBottomBar();
}

// Leaves urlToDisplay_ alone; a caller that changes the shown page sets it first. Before
// viewDidLoad there is no web view and the call does nothing.
void GlobalMenuWebViewController::openUrlPage(const std::string& page)
{
    if (webView_)
        webView_->loadRequest(local_ ? FileUrl(page) : page, kTimeoutSeconds);
}

void GlobalMenuWebViewController::webViewDidStartLoad(WebView&)
{
    indicator_->startAnimating();
    disconnected_->setHidden(true);
    webView_->setBackgroundColor(Color::clear());
}

void GlobalMenuWebViewController::webViewDidFinishLoad(WebView&)
{
    webView_->setBackgroundColor(GlobalMenuViewController::getBackgroundColor());
    // The parameters go in before the page is read, so that init() is asked for ahead of the
    // footer and title. Remote pages get none.
    if (local_)
        injectJavascriptParameters();
    indicator_->stopAnimating();
    readPage(true);
    webView_->setHidden(false);
    disconnected_->setHidden(true);
}

void GlobalMenuWebViewController::didFailLoadWithError(WebView&, const std::string&)
{
    indicator_->stopAnimating();
    disconnected_->setHidden(false);
}

void GlobalMenuWebViewController::injectJavascriptParameters()
{
    // Answers are of no use: the statements only set the page up.
    const auto ignore = [](const ScriptResult&) {};
    webView_->evaluateScript("debug_mode = false", ignore);
    webView_->evaluateScript("app_country = '" + LettersOnly(setup_.country) + "'", ignore);
    // Comes last, so that init() finds both variables set.
    webView_->evaluateScript("init();", ignore);
}

// Passing false renews the buttons but leaves the title as it is.
void GlobalMenuWebViewController::populateBottomBar() { readPage(false); }

void GlobalMenuWebViewController::readPage(bool withTitle)
{
    // The answer may come after the controller is gone; a weak pointer lets the callback notice
    // that without prolonging the controller's life.
    const std::weak_ptr<Responder> weak = weak_from_this();
    webView_->evaluateScript(kPageScript, [this, weak, withTitle](const ScriptResult& result) {
        if (!weak.lock())
            return;
        Footer footer;
        // With exceptions off, a malformed answer gives a value that is no object. The footer then
        // stays empty, which hides the bar and, after a load, clears the title.
        const auto told = nlohmann::json::parse(result.value, nullptr, false);
        if (!result.error && told.is_object()) {
            footer.count = LeadingInteger(TextField(told, "count").value_or(""));
            footer.title = TextField(told, "title").value_or("");
            if (const auto entries = told.find("entries"); entries != told.end() && entries->is_array())
                for (const auto& entry : *entries) {
                    if (footer.entries.size() >= size_t(kMostFooterEntries))
                        break;
                    // The page's own script may have replaced the one asked: only text is taken.
                    const auto name = TextField(entry, "name"), action = TextField(entry, "action");
                    if (name && action)
                        footer.entries.emplace_back(*name, ReplacingAll(*action, "url://", "footerurl://"));
                }
        }
        if (withTitle)
            setTitle(footer.title);
        showFooter(footer);
    });
}

// Rebuilds the items from nothing on each call. Three entries give five items, since a flexible
// space stands between neighbours but not at the ends. Without a navigation controller as parent
// the items are kept but shown nowhere.
void GlobalMenuWebViewController::showFooter(const Footer& footer)
{
    // A count beyond the entries the page answers for is capped at them.
    const size_t count = std::min(static_cast<size_t>(std::max(0, footer.count)), footer.entries.size());
    showBottomBar(count != 0);
    footer_.clear();
    const std::string shown = shownPageName();
    const auto self = shared_from_this();
    for (size_t i = 0; i < count; ++i) {
        const auto& [name, link] = footer.entries[i];
        auto button = std::make_shared<GlobalMenuFooterButton>();
        const Font font = Font::boldSystem(20);
        button->setTitle(name);
        button->setTitleFont(font);
        // Both sides go through the same stripping, so a link and a full file path can be
        // compared. The empty test keeps a nameless page from matching a nameless link.
        const bool current = !shown.empty() && GetStrippedPageName(After(link, "footerurl://"), "") == shown;
        button->setTitleColor(current ? Color::white(1) : kFooterGrey);
        // An empty name still gets a button one unit wide.
        button->setFrame(Rect(0, 0, std::max(font.widthOf(name), 1.0f), 30));
        button->link = link;
        button->addTarget(self, "footerButtonPressed:", kTouchUpInside);
        footer_.push_back(BarButtonItem::withCustomView(button));
        if (i + 1 < count)
            footer_.push_back(BarButtonItem::flexibleSpace());
    }
    if (const auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->toolbar()->setItems(footer_);
}

void GlobalMenuWebViewController::showBottomBar(bool shown)
{
    if (const auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->setToolbarHidden(!shown);
}

void GlobalMenuWebViewController::footerButtonPressed(Control* sender)
{
    if (const auto* button = dynamic_cast<GlobalMenuFooterButton*>(sender))
        openUrlPage(button->link);
}

std::string GlobalMenuWebViewController::shownPageName() const { return GetStrippedPageName(urlToDisplay_, ""); }

// Does nothing when no opener was given; the opener's answer is not used.
void GlobalMenuWebViewController::openOutside(const std::string& url) const
{
    if (setup_.openUrl)
        setup_.openUrl(url);
}

bool GlobalMenuWebViewController::shouldStartLoadWithRequest(WebView&, const std::string& url) { return route(url); }

// True lets the web view load the address, false stops it because it was handled here or is to be
// dropped. The first match wins, so the order of the tests matters.
bool GlobalMenuWebViewController::route(const std::string& url)
{
    // Held for the whole call, so the menu outlives an event that closes it.
    const auto menu = menu_.lock();
    if (!menu)
        return false;
    if (StartsWith(url, "http://closetoolbar") || StartsWith(url, "http://closebrowser"))
        return false;
    for (const auto& prefix : setup_.links.storeLinkPrefixes)
        if (!prefix.empty() && StartsWith(url, prefix)) {
            openOutside(url);
            return false;
        }
    if (StartsWith(url, "browser://")) {
        openOutside("http://" + url.substr(std::string_view("browser://").size()));
        return false;
    }
    const std::filesystem::path folder = menu->getUnzippedMenuFolder();
    // Only the page name is taken from the address and joined to the unpacked menu's folder; an
    // empty name opens nothing.
    const auto openLocal = [&](const std::string& marker) {
        if (const std::string page = GetStrippedPageName(url, marker); !page.empty())
            menu->loadPage((folder / page).string(), true, false);
    };
    const std::pair<const char*, std::function<void()>> events[] = {
        {"appevent://settings", [&] { menu->loadSettingsPage(); }},
        {"appevent://helpmenu/", [&] { openLocal("appevent://helpmenu/"); }},
        {"appevent://help", [&] { menu->loadQuickStartPage(); }},
        {"appevent://usermanual", [&] { menu->loadManualPage(); }},
        {"appevent://info", [&] { menu->loadInfoLegalPage(); }},
        {"appevent://closebrowser", [&] { menu->closeButtonPressed(); }},
        {"appevent://rateapp", [&] { menu->loadRatingPage(); }},
        {"appevent://tellafriend", [&] { menu->loadMailPage(); }},
    };
    for (const auto& [prefix, run] : events)
        if (StartsWith(url, prefix)) {
            run();
            return false;
        }
    if (StartsWith(url, "appevent://"))
        return true;
    if (StartsWith(url, "appurl://")) {
        // A link to the page already shown is used up without a reload.
        if (GetStrippedPageName(url, "appurl://") != shownPageName())
            openLocal("appurl://");
        return false;
    }
    const std::pair<const std::string&, const char*> affiliates[] = {{setup_.links.affiliateUrlHost, "URL="},
                                                                     {setup_.links.affiliateParmHost, "PARM1="}};
    for (const auto& [host, marker] : affiliates)
        if (!host.empty() && StartsWith(url, "url://" + host + "/")) {
            // Only the target leaves, and only when the allow-list lets it.
            if (const std::string target = After(url, marker); !target.empty())
                openOutside(target);
            return false;
        }
    if (StartsWith(url, "url://"))
        return true;
    if (StartsWith(url, "file:///appfooterurl:/")) {
        if (const std::string page = GetStrippedPageName(url, ""); !page.empty() && page != shownPageName()) {
            // Set before the load, so that the footer read afterwards marks the new page. The new
            // request is a plain file address without the footer prefix, so it reaches the last
            // return instead of coming back here.
            urlToDisplay_ = (folder / page).string();
            openUrlPage(urlToDisplay_);
        }
        return false;
    }
    return true;
}
