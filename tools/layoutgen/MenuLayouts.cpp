/*
 * Builds the manual viewer's page as JSON and hands it back in a PanelOutput that carries one
 * layout and no art. manualLayout composes the tree from one page size and one bar height, so the
 * web view, the cover and the bar stay aligned when either number changes. The order of the
 * subviews matters: the cover follows the web view it hides.
 */
#include "MenuLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// The menu's page size; the viewer resizes with whatever shows it.
constexpr float kWidth = 320, kHeight = 480, kBarHeight = 44;
// View autoresizing bits.
constexpr unsigned kFlexibleLeftMargin = 1u << 0, kFlexibleWidth = 1u << 1, kFlexibleRightMargin = 1u << 2,
                   kFlexibleTopMargin = 1u << 3, kFlexibleHeight = 1u << 4, kFlexibleBottomMargin = 1u << 5;
// With all four margins flexible and neither size bit set, a view keeps its size and its place
// about the middle.
constexpr unsigned kCentred = kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin | kFlexibleBottomMargin;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

Json manualLayout()
{
    // What is left under the bar: 480 - 44 = 436 points.
    const float pageHeight = kHeight - kBarHeight;
    // The children's frames count from the cover's corner, not the page's: the spinner starts at
    // 436 / 2 - 40 = 178 and the label at 218.
    const Json cover = {{"class", "View"},
                        {"outlet", "waitingBlack"},
                        {"frame", frame(0, kBarHeight, kWidth, pageHeight)},
                        {"backgroundColor", {0, 0, 0}},
                        {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
                        {"subviews",
                         {{{"class", "ActivityIndicator"},
                           {"outlet", "waitingIndicator"},
                           {"frame", frame(kWidth / 2 - 10, pageHeight / 2 - 40, 20, 20)},
                           {"autoresizingMask", kCentred}},
                          {{"class", "Label"},
                           {"outlet", "waitingLabel"},
                           {"frame", frame(kWidth / 2 - 100, pageHeight / 2, 200, 24)},
                           {"text", "Loading the manual..."},
                           {"fontSize", 16},
                           {"textColor", {1, 1, 1}},
                           {"textAlignment", "center"},
                           {"autoresizingMask", kCentred}}}}};
    // Web view and cover share one frame and one mask, so the cover fits at other sizes too. The
    // bar stretches in width only.
    return {{"format", 1},
            {"owner", "ManualViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kHeight)},
              {"backgroundColor", {0, 0, 0}},
              {"autoresizingMask", kFlexibleWidth | kFlexibleHeight},
              {"subviews",
               {{{"class", "WebView"},
                 {"outlet", "webView"},
                 {"frame", frame(0, kBarHeight, kWidth, pageHeight)},
                 {"autoresizingMask", kFlexibleWidth | kFlexibleHeight}},
                cover,
                {{"class", "Toolbar"},
                 {"outlet", "closeToolbar"},
                 {"frame", frame(0, 0, kWidth, kBarHeight)},
                 {"autoresizingMask", kFlexibleWidth | kFlexibleBottomMargin}}}}}}};
}

} // namespace

PanelOutput generateMenuLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"ManualViewController", manualLayout()});
    return out;
}

} // namespace LayoutGen
