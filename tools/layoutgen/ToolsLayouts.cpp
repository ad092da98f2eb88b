#include "ToolsLayouts.h"

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

constexpr float kWidth = 320, kHeight = 568, kPickerHeight = 216;

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

Json bpmPickerLayout()
{
    const float top = kHeight - kPickerHeight;
    return {{"format", 1},
            {"owner", "BpmPickerViewController"},
            {"root",
             {{"class", "View"},
              {"frame", frame(0, 0, kWidth, kHeight)},
              {"subviews",
               {{{"class", "PickerView"},
                 {"outlet", "thePicker"},
                 {"frame", frame(0, top, kWidth, kPickerHeight)},
                 {"backgroundColor", {0.08, 0.08, 0.08}}}}}}}};
}

} // namespace

PanelOutput generateToolsLayouts()
{
    PanelOutput out;
    out.layouts.push_back({"BpmPickerViewController", bpmPickerLayout()});
    return out;
}

} // namespace LayoutGen
