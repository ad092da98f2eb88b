#include "Platform/UI/WebKit/GtkWebView.h"

#include "Platform/UI/WebKit/GtkSession.h"
#include "Platform/UI/Views/NativeSurface.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Platform::UI {

GtkWebView::GtkWebView(GtkSession& session) : session_(session)
{
    session_.retain();
    page_ = session_.newPage(*this);
    session_.addFollower(this, [this] { followFrame(); });
}

GtkWebView::~GtkWebView()
{
    session_.removeFollower(this);
    page_.reset();
    session_.release();
}

WebKitPageEvents::Decision GtkWebView::decide(const std::string& url, Navigation kind)
{
    if (kind == Navigation::FollowLink && ownLoadTimeout_) {
        pageReplaced(*ownLoadTimeout_);
        ownLoadTimeout_.reset();
        return Decision::Use;
    }
    if (!askDelegate(url)) {
        // A refused redirect ends its load without a page: nothing finished, nothing to time.
        if (loading_) {
            ended_ = true;
            loadEnded();
        }
        return Decision::Ignore;
    }
    if (kind == Navigation::NewWindow) {
        // No window of its own: the page the delegate allowed loads here.
        expectOwnLoad(kDefaultTimeoutSeconds);
        page_->loadUri(url);
        return Decision::Ignore;
    }
    pageReplaced(kDefaultTimeoutSeconds);
    return Decision::Use;
}

void GtkWebView::loadStarted()
{
    loading_ = true;
    ended_ = false;
    reportStart();
}

void GtkWebView::loadFinished()
{
    const bool report = loading_ && !ended_;
    loading_ = false;
    if (report)
        reportFinish();
}

void GtkWebView::loadFailed(const std::string& message)
{
    if (!ended_) {
        ended_ = true;
        reportFailure(message);
    }
}

void GtkWebView::badCertificate() { loadFailed(kBadCertificateError); }

void GtkWebView::processEnded()
{
    loading_ = false;
    ended_ = true;
    ownLoadTimeout_.reset();
    pageGone();
    reportFailure(kProcessEndedError);
}

namespace {

// Whether `view` draws anything over `area` (window points): itself when it has a colour or is
// more than a plain container, else one of its subviews.
bool drawsOver(const View& view, const Rect& area)
{
    if (view.isHidden() || view.alpha() <= 0.0f)
        return false;
    const auto background = view.backgroundColor();
    const bool container = view.className() == "View" || view.className() == "PassThroughView";
    if ((!container || (background && background->a > 0.0f)) &&
        view.convertRectTo(view.bounds(), nullptr).intersects(area))
        return true;
    for (const auto& child : view.subviews())
        if (drawsOver(*child, area))
            return true;
    return false;
}

// Whether a view drawn after `view` (a later sibling of it or of an ancestor: alerts, popovers,
// labels, the touch mask) draws over `area`.
bool coveredAbove(const View& view, const Rect& area)
{
    const View* v = &view;
    for (auto parent = view.superview(); parent; v = parent.get(), parent = parent->superview()) {
        const auto& siblings = parent->subviews();
        auto at = std::find_if(siblings.begin(), siblings.end(), [v](const View::Ptr& s) { return s.get() == v; });
        if (at == siblings.end())
            continue;
        for (++at; at != siblings.end(); ++at)
            if (drawsOver(**at, area))
                return true;
    }
    return false;
}

} // namespace

std::optional<PixelRect> GtkWebView::wantedPlace(Rect& points) const
{
    Window* shownIn = window();
    const NativeSurface* surface = shownIn ? nativeSurfaceOf(*shownIn) : nullptr;
    if (!surface)
        return std::nullopt;
    Rect shown = convertRectTo(bounds(), nullptr);
    for (const View* v = this; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() <= 0.0f)
            return std::nullopt;
        shown = shown.intersection(v->convertRectTo(v->bounds(), nullptr));
    }
    // An X child window cannot show our drawing through it: while anything of ours is drawn
    // over the page, the page steps aside.
    if (shownIn->isHidden() || shown.isEmpty() || coveredAbove(*this, shown))
        return std::nullopt;
    points = shown;
    const Rect pixels = surface->toPixels(shown);
    const int x0 = static_cast<int>(std::lround(pixels.minX())), y0 = static_cast<int>(std::lround(pixels.minY()));
    const int x1 = static_cast<int>(std::lround(pixels.maxX())), y1 = static_cast<int>(std::lround(pixels.maxY()));
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return PixelRect{surface->windowId, x0, y0, x1 - x0, y1 - y0};
}

void GtkWebView::followFrame()
{
    Rect points;
    const auto wanted = wantedPlace(points);
    if (wanted == placed_)
        return;
    // What the page covered shows the views beneath it again at once, without waiting for the
    // X server's word that the area is bare; also when the view has left that window.
    if (auto shownIn = placedIn_.lock(); shownIn && placed_)
        static_cast<Window&>(*shownIn).invalidate(placedPoints_);
    placed_ = wanted;
    placedPoints_ = points;
    placedIn_.reset();
    if (Window* shownIn = window(); shownIn && wanted)
        placedIn_ = shownIn->weak_from_this();
    if (wanted)
        page_->place(*wanted);
    else
        page_->hide();
}

void GtkWebView::expectOwnLoad(double timeoutSeconds) { ownLoadTimeout_ = timeoutSeconds; }

void GtkWebView::startRequest(const std::string& url, double timeoutSeconds)
{
    if (!session_.isValidAddress(url)) {
        reportFailure(kNotAnAddressError);
        return;
    }
    if (!askDelegate(url))
        return;
    expectOwnLoad(timeoutSeconds);
    page_->loadUri(url);
}

void GtkWebView::loadHTMLString(const std::string& html, const std::string& baseUrl)
{
    if (!askDelegate(baseUrl.empty() ? "about:blank" : baseUrl))
        return;
    expectOwnLoad(kDefaultTimeoutSeconds);
    page_->loadHtml(html, baseUrl);
}

void GtkWebView::evaluateScript(const std::string& script, ScriptDone done)
{
    // The answer may come after this view went: it holds the session, not the view, and keeps
    // the pump running until it comes.
    session_.retain();
    page_->evaluateScript(script, [session = &session_, page = currentPage(),
                                   done = std::move(done)](const WebKitScriptAnswer& answer) mutable {
        if (!answer.cancelled)
            answerLater(page, std::move(done),
                        answer.error ? ScriptResult::failure(answer.error)
                        : answer.value.size() > kMaxScriptValueBytes
                            ? ScriptResult::failure(kValueTooLongError)
                            : ScriptResult{std::string(answer.value), std::nullopt});
        session->release();
    });
}

void GtkWebView::stopLoading()
{
    ended_ = true;
    ownLoadTimeout_.reset();
    loadEnded();
    page_->stopLoading();
}

void GtkWebView::cancelTimedOutLoad()
{
    ended_ = true;
    page_->stopLoading();
}

bool GtkWebView::canGoBack() const { return page_->canGoBack(); }

void GtkWebView::goBack() { page_->goBack(); }

void GtkWebView::terminateWebProcess() { page_->terminateWebProcess(); }

} // namespace Platform::UI
