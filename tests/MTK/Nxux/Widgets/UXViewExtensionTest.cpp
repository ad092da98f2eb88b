#include "MTK/Nxux/Widgets/UXViewExtension.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Platform::UI;

TEST(UXViewExtension, GeometryHelpers)
{
    const auto view = [] { return View::make({10, 20, 200, 100}); };
    const EdgeInsets insets{10, 20, 10, 20}; // bounds reduced to (20, 10, 160, 80)
    const struct {
        const char* what;
        std::function<Rect()> result;
        Rect expected;
    } cases[] = {
        {"top-left bounds keep the corner",
         [&] {
             auto v = view();
             UXViewExtension::setTopLeftBounds(*v, {0, 0, 60, 30});
             return v->frame();
         },
         {10, 20, 60, 30}},
        {"top-left bounds size",
         [&] {
             auto v = view();
             UXViewExtension::setTopLeftBoundsSize(*v, {300, 10});
             return v->frame();
         },
         {10, 20, 300, 10}},
        {"absolute bounds make the frame",
         [&] {
             auto v = view();
             UXViewExtension::setAbsoluteBounds(*v, {5, 6, 70, 80});
             return v->frame();
         },
         {5, 6, 70, 80}},
        {"absolute bounds start at the origin",
         [&] {
             auto v = view();
             UXViewExtension::setAbsoluteBounds(*v, {5, 6, 70, 80});
             return v->bounds();
         },
         {0, 0, 70, 80}},
        {"absolute top-left position",
         [&] {
             auto v = view();
             UXViewExtension::setAbsoluteTopLeftPosition(*v, {1, 2});
             return v->frame();
         },
         {1, 2, 200, 100}},
        {"side 0, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 0, 5); },
         {0, 5, 200, 25}},
        {"side 1, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 1, 5); },
         {0, 70, 200, 25}},
        {"side 2, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 2, 5); },
         {5, 0, 50, 100}},
        {"side 3, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 3, 5); },
         {145, 0, 50, 100}},
        {"other side, offset",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 4, 5); },
         {0, 0, 200, 100}},
        {"side 0, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 0, insets); },
         {20, 10, 160, 20}},
        {"side 1, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 1, insets); },
         {20, 60, 160, 20}},
        {"side 2, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 2, insets); },
         {20, 10, 40, 80}},
        {"side 3, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, 3, insets); },
         {150, 10, 40, 80}},
        {"other side, insets",
         [&] { return UXViewExtension::rectWithScalarFromQuadrant(*view(), 0.25f, -1, insets); },
         {20, 10, 160, 80}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.what;

    const struct {
        Size size;
        Rect into;
        Size expected;
    } sizes[] = {
        {{400, 200}, {0, 0, 100, 100}, {100, 50}},  // too wide
        {{100, 400}, {0, 0, 200, 100}, {25, 100}},  // too tall
        {{400, 400}, {0, 0, 200, 100}, {100, 100}}, // width first, then height
        {{50, 50}, {0, 0, 100, 100}, {50, 50}},     // fits: never enlarged
    };
    for (const auto& s : sizes)
        EXPECT_EQ(UXViewExtension::adaptSizeForRect(s.size, s.into), s.expected)
            << s.size.width << "x" << s.size.height;
}
