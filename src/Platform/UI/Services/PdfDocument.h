#pragma once
// A PDF file's pages: how many, each one's media box in points, and a page drawn into an
// image (white paper) or into a rectangle of a canvas. A file that is not a readable PDF
// opens as none.

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Geometry/Rect.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Platform::UI {

class PdfDocument {
public:
    static std::optional<PdfDocument> open(const std::filesystem::path& file);

    int pageCount() const;
    // In points, origin at the top left; empty for a page that does not exist.
    Rect mediaBox(int page) const;
    // At `scale` pixels per point; null for a page that does not exist.
    Image renderPage(int page, float scale) const;
    // The page fitted into the rectangle, drawn at the given pixels per point.
    void drawPage(int page, Canvas& canvas, const Rect& rect, float scale) const;

private:
    struct Body;
    explicit PdfDocument(std::shared_ptr<const Body> body) : body_(std::move(body)) {}
    std::shared_ptr<const Body> body_;
};

} // namespace Platform::UI
