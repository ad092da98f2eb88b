#pragma once
// Views of PDF documents: one page drawn aspect-fitted and centred (UXPDFViewPage), every
// page side by side in a scroll view, one screen each, optionally followed by a page of the
// owner's (UXPDFScrollView), and the first page alone at twice its size (UXPDFView). A path
// that gives no document gives empty views.

#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Services/PdfDocument.h"

#include <optional>
#include <string>

class UXPDFViewPage : public Platform::UI::View {
public:
    std::string className() const override { return "UXPDFViewPage"; }
    // The view keeps the document open while it shows the page.
    void setPdfPage(const Platform::UI::PdfDocument& document, int page);
    void draw(Platform::UI::Canvas& canvas) override;
    // Where the page lands in the bounds.
    Platform::UI::Rect pageRect() const;

private:
    std::optional<Platform::UI::PdfDocument> document_;
    int page_ = 0;
};

class UXPDFScrollView : public Platform::UI::ScrollView {
public:
    std::string className() const override { return "UXPDFScrollView"; }

    void initWithPDFDocument(const std::string& path, Platform::UI::View::Ptr extraPage = nullptr);
    // Lays the pages out again for the bounds, the owner's page after them when asked for.
    void reformatPages(bool withExtraPage);
    void releaseDocument() { document_.reset(); }
    const std::optional<Platform::UI::PdfDocument>& document() const { return document_; }

private:
    std::optional<Platform::UI::PdfDocument> document_;
    Platform::UI::View::Ptr extraPage_;
};

class UXPDFView : public Platform::UI::View {
public:
    std::string className() const override { return "UXPDFView"; }

    // None for an empty path, a file that cannot be opened or one without pages.
    static std::optional<Platform::UI::PdfDocument> GetPDFDocumentRef(const std::string& path);

    void initWithPDFDocument(const std::string& path);
    const std::optional<Platform::UI::PdfDocument>& document() const { return document_; }
    void draw(Platform::UI::Canvas& canvas) override;

private:
    std::optional<Platform::UI::PdfDocument> document_;
};
