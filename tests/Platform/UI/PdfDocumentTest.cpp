/*
 * Opens a small generated PDF and checks its page count, media box and drawing, both as an image
 * of its own and on a canvas, and then that unusable or absent files give no document. Colours are
 * probed at points inside and outside the page's one rectangle.
 */
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Services/PdfDocument.h"
#include "Support/TempFolder.h"
#include "Support/UI/OnePagePdf.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Platform::UI;

namespace {

// The limits are loose so that slight differences in the drawn colour do not matter.
bool isBlue(Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; }
bool isWhite(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

} // namespace

TEST(PdfDocument, AOnePageFileGivesItsPageCountAndMediaBoxAndDrawsItsRectangleInPlace)
{
    TestSupport::TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is opened for reading.
    std::ofstream(folder / "card.pdf", std::ios::binary) << TestSupport::UI::onePagePdf();
    const auto pdf = PdfDocument::open(folder / "card.pdf");
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pageCount(), 1);
    EXPECT_EQ(pdf->mediaBox(0), Rect(0, 0, 200, 100));
    // Pages count from 0, so 1 is past the end and gives an empty box and a null image.
    EXPECT_EQ(pdf->mediaBox(1), Rect());
    EXPECT_TRUE(pdf->renderPage(1, 1).isNull());

    const Image page = pdf->renderPage(0, 2);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelWidth(), 400);
    EXPECT_EQ(page.pixelHeight(), 200);
    // The rectangle spans x 20 to 80 and, from the top, y 30 to 70 points.
    const struct {
        int x, y;
        bool blue;
    } probes[] = {{25, 35, true},  {75, 65, true},  {50, 50, true}, {15, 50, false},
                  {85, 50, false}, {50, 25, false}, {50, 75, false}};
    for (const auto& p : probes) {
        // The page was drawn at scale 2, so a probe in points is doubled to find its pixel.
        const Pixel pixel = page.pixelAt(p.x * 2, p.y * 2);
        EXPECT_TRUE(p.blue ? isBlue(pixel) : isWhite(pixel)) << p.x << "," << p.y;
    }

    ImageContext context({300, 200}, 1);
    context.canvas().fillRect(Rect(0, 0, 300, 200), Color::white(0));
    pdf->drawPage(0, context.canvas(), Rect(50, 50, 200, 100), 1);
    const Image drawn = context.makeImage();
    // The page lies at 50, 50 in its own size, so this is its point 50, 50, inside the rectangle;
    // the next is its point 10, 50, left of it.
    EXPECT_TRUE(isBlue(drawn.pixelAt(50 + 50, 50 + 50)));
    EXPECT_TRUE(isWhite(drawn.pixelAt(50 + 10, 50 + 50)));
    EXPECT_EQ(drawn.pixelAt(20, 20).r, 0) << "outside the page stays as it was";
}

TEST(PdfDocument, AFileThatIsNotAPdfOpensAsNone)
{
    TestSupport::TempFolder folder;
    std::ofstream(folder / "notes.pdf") << "just some text";
    std::ofstream(folder / "cut.pdf") << "%PDF-1.4\n1 0 obj\n<<";
    for (const char* name : {"notes.pdf", "cut.pdf", "absent.pdf"})
        EXPECT_FALSE(PdfDocument::open(folder / name)) << name;
}
