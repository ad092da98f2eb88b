#include "DrumLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

Json object(const char* className, float width, float height)
{
    return {{"class", className}, {"frame", Json::array({0, 0, width, height})}};
}

} // namespace

PanelOutput generateDrumLayouts()
{
    // A slot of 4 beats under the strip's 10-point ruler band, a 1-beat marker inside it,
    // a row of the pattern list, and the groove lists' three kinds of row.
    const Json objects =
        Json::array({object("ScrollViewItem", 58, 60), object("FillItem", 13, 56), object("TableListItem", 300, 44),
                     object("StyleCell", 320, 44), object("SubstyleCell", 320, 44), object("TWDrumsCell", 320, 44)});
    PanelOutput out;
    out.layouts.push_back(
        {"ObjectTypes",
         {{"format", 1},
          {"owner", "ObjectFinder"},
          {"root", {{"class", "View"}, {"frame", Json::array({0, 0, 320, 60})}, {"subviews", objects}}}}});
    return out;
}

} // namespace LayoutGen
