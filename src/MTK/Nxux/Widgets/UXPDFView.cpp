/*
 * Draws PDF pages fitted into page views, laid out side by side for scrolling, or the first page
 * alone at double size. Opening goes through GetPDFDocumentRef, and an empty result leaves nothing
 * to draw. Each draw also passes the number of pixels per page point, made up of the page's
 * enlargement and the screen's scale.
 */
#include "MTK/Nxux/Widgets/UXPDFView.h"

#include "MTK/Nxux/Widgets/UXViewExtension.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

using Platform::UI::PdfDocument;
using Platform::UI::Rect;

namespace {

// Pixels per point where the view is drawn; away from a window the program's usual screen.
float screenScale(const Platform::UI::View& view)
{
    const auto* window = view.window();
    return window ? window->profile().scale() : 2.0f;
}

} // namespace

void UXPDFViewPage::setPdfPage(const PdfDocument& document, int page)
{
    // Each page view holds its own document value, so releaseDocument on the scroll view does not
    // empty pages already laid out.
    document_ = document;
    page_ = page;
    setNeedsDisplay();
}

Rect UXPDFViewPage::pageRect() const
{
    if (!document_)
        return {};
    const Rect media = document_->mediaBox(page_);
    if (media.isEmpty())
        return {};
    const Rect b = bounds();
    // The smaller ratio keeps the whole page visible: a 600 by 800 page in 300 by 300 bounds gets
    // 0.375 and lands at x = 37.5, 225 wide and 300 high.
    const float scale = std::min(b.width() / media.width(), b.height() / media.height());
    const float w = media.width() * scale, h = media.height() * scale;
    return {b.midX() - w / 2, b.midY() - h / 2, w, h};
}

void UXPDFViewPage::draw(Platform::UI::Canvas& canvas)
{
    const Rect at = pageRect();
    if (at.isEmpty())
        return;
    document_->drawPage(page_, canvas, at, at.width() / document_->mediaBox(page_).width() * screenScale(*this));
}

void UXPDFScrollView::initWithPDFDocument(const std::string& path, Platform::UI::View::Ptr extraPage)
{
    document_ = UXPDFView::GetPDFDocumentRef(path);
    extraPage_ = std::move(extraPage);
    reformatPages(extraPage_ != nullptr);
}

void UXPDFScrollView::reformatPages(bool withExtraPage)
{
    // This also takes out the owner's page, which extraPage_ keeps for a later layout that asks
    // for it.
    UXViewExtension::removeSubviews(*this);
    if (!document_)
        return;
    const float w = bounds().width(), h = bounds().height();
    int shown = 0;
    for (; shown < document_->pageCount(); ++shown) {
        auto page = std::make_shared<UXPDFViewPage>();
        page->setFrame({w * static_cast<float>(shown), 0, w, h});
        page->setBackgroundColor(Platform::UI::Color::clear());
        page->setPdfPage(*document_, shown);
        addSubview(page);
    }
    if (withExtraPage && extraPage_) {
        // The increment both places the extra page and counts it: after 3 pages of width 320 it
        // stands at 960, and the content becomes 1280 wide.
        extraPage_->setFrame({w * static_cast<float>(shown++), 0, w, h});
        addSubview(extraPage_);
    }
    setContentSize({w * static_cast<float>(shown), h});
    setContentOffset({0, 0});
}

std::optional<PdfDocument> UXPDFView::GetPDFDocumentRef(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    return PdfDocument::open(path);
}

void UXPDFView::initWithPDFDocument(const std::string& path)
{
    document_ = GetPDFDocumentRef(path);
    const Rect media = document_ ? document_->mediaBox(0) : Rect{};
    setFrame({0, 0, 2 * media.width(), 2 * media.height()});
    setNeedsDisplay();
}

void UXPDFView::draw(Platform::UI::Canvas& canvas)
{
    // The frame has two points for each page point, hence the factor 2 on the screen's scale.
    if (document_ && !bounds().isEmpty())
        document_->drawPage(0, canvas, bounds(), 2 * screenScale(*this));
}
