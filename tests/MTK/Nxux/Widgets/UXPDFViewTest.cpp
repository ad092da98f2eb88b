/*
 * The tests show a one-page PDF in three ways: in a view sized from the page, in a page view that
 * fits the page to its own frame, and in a scroll view that puts pages side by side. A temporary
 * folder holds a real document and a text file with a PDF's name. Placement is checked by drawing
 * the views and reading pixels just inside and just outside the blue rectangle on the page. Paths
 * that yield no document must leave the views empty.
 */
#include "MTK/Nxux/Widgets/UXPDFView.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/TempFolder.h"
#include "Support/UI/OnePagePdf.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Platform::UI;

namespace {

// The limits leave some slack, so a colour slightly changed by drawing still counts as blue or
// white.
bool isBlue(Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; }
bool isWhite(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

class UXPDFViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Binary mode keeps the bytes as they are; translated line ends would upset the byte
        // offsets inside a PDF. The stream is a temporary, so the file is closed before a test
        // opens it.
        std::ofstream(folder / "card.pdf", std::ios::binary) << TestSupport::UI::onePagePdf();
        std::ofstream(folder / "notes.pdf") << "plain words, not a document";
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    TestSupport::TempFolder folder;
};

} // namespace

TEST_F(UXPDFViewTest, TheFirstPageShowsAtTwiceItsSizeAndAPathWithoutADocumentGivesAnEmptyView)
{
    auto view = std::make_shared<UXPDFView>();
    view->initWithPDFDocument(path("card.pdf"));
    ASSERT_TRUE(view->document());
    EXPECT_EQ(view->frame(), (Rect{0, 0, 400, 200}));
    // The 60 x 40 rectangle at (20, 30) from the page's bottom left, upright and doubled.
    const Image drawn = Renderer::snapshot(*view, 1.0f);
    // From the top the rectangle starts at 100 - 30 - 40 = 30. Doubled, it covers x from 40 to 160
    // and y from 60 to 140, so these two points lie just inside opposite corners and the next two
    // just outside the left and bottom edges.
    EXPECT_TRUE(isBlue(drawn.pixelAt(42, 62)));
    EXPECT_TRUE(isBlue(drawn.pixelAt(157, 137)));
    EXPECT_TRUE(isWhite(drawn.pixelAt(37, 100)));
    EXPECT_TRUE(isWhite(drawn.pixelAt(100, 143)));

    // An empty path, a file that is no PDF and a file that does not exist all end the same way: no
    // document and an empty frame.
    for (const std::string& nothing : {std::string(), path("notes.pdf"), path("missing.pdf")}) {
        EXPECT_FALSE(UXPDFView::GetPDFDocumentRef(nothing)) << nothing;
        auto empty = std::make_shared<UXPDFView>();
        empty->initWithPDFDocument(nothing);
        EXPECT_FALSE(empty->document()) << nothing;
        EXPECT_TRUE(empty->frame().isEmpty()) << nothing;
    }
}

TEST_F(UXPDFViewTest, APageViewFitsThePageAndCentresIt)
{
    auto page = std::make_shared<UXPDFViewPage>();
    page->setFrame({0, 0, 300, 200});
    page->setPdfPage(*UXPDFView::GetPDFDocumentRef(path("card.pdf")), 0);
    // The 200 x 100 page can grow 1.5 times before it fills the width, giving 300 x 150. The 50
    // points of height left over are split, 25 above and 25 below.
    EXPECT_EQ(page->pageRect(), (Rect{0, 25, 300, 150}));
    const Image drawn = Renderer::snapshot(*page, 1.0f);
    EXPECT_TRUE(isBlue(drawn.pixelAt(32, 72))); // (30, 70) to (120, 130)
    EXPECT_TRUE(isBlue(drawn.pixelAt(117, 127)));
    EXPECT_TRUE(isWhite(drawn.pixelAt(27, 100)));
    // The margin around the page is not painted, while the page itself has a white ground.
    EXPECT_EQ(drawn.pixelAt(150, 20).a, 0); // above the page
    EXPECT_TRUE(isWhite(drawn.pixelAt(150, 30)));
}

TEST_F(UXPDFViewTest, TheScrollViewLaysPagesSideBySideWithTheOwnersPageLast)
{
    auto scroller = std::make_shared<UXPDFScrollView>();
    scroller->setFrame({0, 0, 300, 200});
    // The size and offset are set to values the document does not call for, so the checks below
    // show that loading resets both.
    scroller->setContentSize({900, 200});
    scroller->setContentOffset({300, 0});
    auto extra = View::make();
    // One page of the document and the owner's view make two pages, each as large as the scroll
    // view, so the content is 2 * 300 = 600 wide.
    scroller->initWithPDFDocument(path("card.pdf"), extra);
    ASSERT_EQ(scroller->subviews().size(), 2u);
    EXPECT_EQ(scroller->subviews()[0]->frame(), (Rect{0, 0, 300, 200}));
    EXPECT_TRUE(std::dynamic_pointer_cast<UXPDFViewPage>(scroller->subviews()[0]));
    EXPECT_EQ(scroller->subviews()[1], extra);
    EXPECT_EQ(extra->frame(), (Rect{300, 0, 300, 200}));
    EXPECT_EQ(scroller->contentSize(), (Size{600, 200}));
    EXPECT_EQ(scroller->contentOffset(), (Point{0, 0}));

    // False leaves the owner's page out, and the content shrinks to the single page.
    scroller->reformatPages(false);
    EXPECT_EQ(scroller->subviews().size(), 1u);
    EXPECT_EQ(scroller->contentSize(), (Size{300, 200}));

    scroller->releaseDocument();
    // Without a document even the owner's page is not laid out, although the argument asks for it.
    scroller->reformatPages(true);
    EXPECT_TRUE(scroller->subviews().empty());

    auto empty = std::make_shared<UXPDFScrollView>();
    empty->setFrame({0, 0, 300, 200});
    empty->initWithPDFDocument(path("notes.pdf"), extra);
    EXPECT_TRUE(empty->subviews().empty());
}
