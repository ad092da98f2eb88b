/*
 * Opens PDF files through poppler and turns their pages into images. open hands out a document
 * only after it has loaded, is unlocked and has at least one page, so the other methods use it
 * without testing it again. Pages count from 0, and each call makes its own page object and keeps
 * nothing for the next.
 */
#include "Platform/UI/Services/PdfDocument.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <fstream>

namespace Platform::UI {

// Keeps poppler's types out of the header. Copies of a PdfDocument share one Body.
struct PdfDocument::Body {
    std::unique_ptr<poppler::document> document;
};

namespace {
constexpr double kPointsPerInch = 72.0;
} // namespace

std::optional<PdfDocument> PdfDocument::open(const std::filesystem::path& file)
{
    // Poppler guesses at anything; a PDF begins with its header.
    std::ifstream in(file, std::ios::binary);
    char head[5] = {};
    // A missing file or one shorter than five bytes fails the read and opens as none.
    if (!in.read(head, 5) || std::string(head, 5) != "%PDF-")
        return std::nullopt;
    // A damaged file is answered with none; poppler's own account of it stays off the console.
    static const bool quiet = [] {
        // The static's initializer runs once, on the first file that passes the header test; the
        // handler it sets serves the whole process.
        poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
        return true;
    }();
    (void)quiet;
    auto body = std::make_shared<Body>();
    body->document.reset(poppler::document::load_from_file(file.string()));
    if (!body->document || body->document->is_locked() || body->document->pages() < 1)
        return std::nullopt;
    return PdfDocument(std::move(body));
}

int PdfDocument::pageCount() const { return body_->document->pages(); }

Rect PdfDocument::mediaBox(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    std::unique_ptr<poppler::page> p(body_->document->create_page(page));
    if (!p)
        return {};
    // Only the size is used, so a media box that starts away from zero still comes back with its
    // origin at 0, 0.
    const poppler::rectf box = p->page_rect(poppler::media_box);
    return Rect(0, 0, static_cast<float>(box.width()), static_cast<float>(box.height()));
}

Image PdfDocument::renderPage(int page, float scale) const
{
    if (page < 0 || page >= pageCount() || scale <= 0)
        return {};
    std::unique_ptr<poppler::page> p(body_->document->create_page(page));
    if (!p)
        return {};
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_paper_color(0xffffffff);
    renderer.set_image_format(poppler::image::format_argb32);
    // At scale 2 this is 144 dots per inch, so a page 612 points wide comes out 1224 pixels wide.
    const double dpi = kPointsPerInch * scale;
    auto rendered = std::make_shared<poppler::image>(renderer.render_page(p.get(), dpi, dpi));
    if (!rendered->is_valid())
        return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rendered->const_data());
    // Counted in whole rows as stored, including any padding at their ends.
    const std::size_t length =
        static_cast<std::size_t>(rendered->bytes_per_row()) * static_cast<std::size_t>(rendered->height());
    // bytes points into memory that rendered owns, so the image is handed over along with its
    // pixels.
    return Image::fromPixels(rendered, bytes, length, 0, rendered->width(), rendered->height(),
                             rendered->bytes_per_row(), scale);
}

void PdfDocument::drawPage(int page, Canvas& canvas, const Rect& rect, float scale) const
{
    const Image image = renderPage(page, scale);
    if (!image.isNull())
        canvas.drawImage(image, rect);
}

} // namespace Platform::UI
