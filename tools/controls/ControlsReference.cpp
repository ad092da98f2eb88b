#include "ControlsReference.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Catalogue/ParameterRowRoles.h"
#include "Application/Sources/Engine/ProductCodes.h"

#include <array>
#include <charconv>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

namespace ControlsReference {
namespace {

constexpr int kAmpSection = 5;
// The command line reaches the amp's bypass, cabinet and microphone through these fixed
// numbers, wherever the amp's own table keeps the rows.
constexpr int kAmpBypassAddress = 11, kAmpCabinetAddress = 12, kAmpMicrophoneAddress = 13;
using ParameterRowRoles::CarriesValue;
using ParameterRowRoles::ControlName;
using ParameterRowRoles::IsBypass;
using ParameterRowRoles::IsPlaceholder;
using ParameterRowRoles::kCabinetRow;
using ParameterRowRoles::kMicrophoneRow;
using ParameterRowRoles::ModelName;

// What each cabinet index selects, as the cabinet strip labels it.
constexpr std::array<std::string_view, 22> cCabinetLabels = {
    "1x12”",    "2x12”",    "4x12”A",    "4x12”B",   "1x15”",    "2x12”DO", "2x12”DV", "1x10”DW",
    "4x10”DL",  "1x12”DC",  "4x12”C",    "1x15”B",   "2x15”T",   "4x12”T",  "4x12”PV", "4x12”QLX",
    "1x12”QLX", "2x12”QLX", "2x12”MH30", "1x15”RZB", "4x12”STD", "4x12”XXL"};
constexpr std::array<std::string_view, 2> cMicrophoneLabels = {"SM57", "U87"};

std::string Number(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A table cell: the pipe would end the cell, an empty text would vanish.
std::string Cell(const std::string& text)
{
    if (text.empty())
        return "\"\"";
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += "\\|";
        else
            cell += c;
    }
    // Texts that end with a blank keep it visible.
    if (cell.back() == ' ')
        return "\"" + cell + "\"";
    return cell;
}

std::string Note(const tParameterInfo& row, std::string_view control)
{
    if (IsPlaceholder(row, control))
        return "unused";
    if (control == kCabinetRow)
        return "cabinet index 0 to 21 (see Cabinets)";
    if (control == kMicrophoneRow)
        return "microphone 0 SM57, 1 U87";
    if (IsBypass(control))
        return "1 bypassed, 0 on";
    if (row.isTwoState)
        return "switch: above 0.5 is on";
    if (CarriesValue(row))
        return "the value itself, " + Number(row.displayMin) + " to " + Number(row.displayMax);
    return {};
}

std::string DefaultText(const tParameterInfo& row, std::string_view control)
{
    const float position = EngineParameterMapper::DefaultAsUIValue(&row);
    std::string text = EngineParameterMapper::UIToDisplayText(&row, position);
    const int index = static_cast<int>(position);
    if (control == kCabinetRow && index >= 0 && index < static_cast<int>(cCabinetLabels.size()))
        text += " (" + std::string(cCabinetLabels[static_cast<size_t>(index)]) + ")";
    if (control == kMicrophoneRow && index >= 0 && index < static_cast<int>(cMicrophoneLabels.size()))
        text += " (" + std::string(cMicrophoneLabels[static_cast<size_t>(index)]) + ")";
    return text;
}

// The --set address of a row: its index, except the amp's bypass, cabinet and microphone.
int Address(int section, int index, std::span<const tParameterInfo> rows, std::string_view model)
{
    if (section != kAmpSection)
        return index;
    const std::string_view control = ControlName(rows[static_cast<size_t>(index)], model);
    if (control == kCabinetRow)
        return kAmpCabinetAddress;
    if (control == kMicrophoneRow)
        return kAmpMicrophoneAddress;
    // The bypass sits just before the cabinet.
    const bool beforeCabinet = index + 1 < static_cast<int>(rows.size()) &&
                               ControlName(rows[static_cast<size_t>(index) + 1], model) == kCabinetRow;
    return beforeCabinet ? kAmpBypassAddress : index;
}

void WriteModel(std::ostream& out, int section, int index, std::string_view code, std::span<const tParameterInfo> rows)
{
    const std::string_view model = ModelName(rows);
    out << "### " << code << " (" << (section == kAmpSection ? "amp " : "stomp ") << index << ", " << model << ")\n\n";
    out << "| --set | row | control | at 0 | default (position) | at 1 | note |\n";
    out << "|---|---|---|---|---|---|---|\n";
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const tParameterInfo& row = rows[static_cast<size_t>(r)];
        const std::string_view control = ControlName(row, model);
        const std::string address =
            (section == kAmpSection ? "5" : "S") + std::string(":") + std::to_string(Address(section, r, rows, model));
        out << "| " << address << " | " << r << " | " << Cell(std::string(control)) << " | ";
        if (IsPlaceholder(row, control)) {
            out << "| | | unused |\n";
            continue;
        }
        out << Cell(EngineParameterMapper::UIToDisplayText(&row, 0.0f)) << " | " << Cell(DefaultText(row, control))
            << " (" << Number(EngineParameterMapper::DefaultAsUIValue(&row)) << ") | "
            << Cell(EngineParameterMapper::UIToDisplayText(&row, 1.0f)) << " | " << Note(row, control) << " |\n";
    }
    out << "\n";
}

void WriteSections(std::ostream& out)
{
    out << "## Sections\n\n"
           "The signal runs through the sections in this order. `--set SECTION:ROW=POSITION` reaches the stomp "
           "slots and the amp; the others have no rows of their own.\n\n"
           "| section | name in a preset file | holds | --set |\n"
           "|---|---|---|---|\n"
           "| 0 | tools | the tuner | no rows |\n"
           "| 1 | stomp0 | the first stomp slot | the rows of the stomp in it |\n"
           "| 2 | stomp1 | the second stomp slot | the rows of the stomp in it |\n"
           "| 3 | stomp2 | the third stomp slot | the rows of the stomp in it |\n"
           "| 4 | stomp3 | the fourth stomp slot | the rows of the stomp in it |\n"
           "| 5 | amp | the amp | the rows of the amp; 11 bypass, 12 cabinet, 13 microphone |\n"
           "| 6 | player | the cabinet and its microphone | chosen through the amp's rows 12 and 13 |\n"
           "| 7 | shop | the fine tuner | no rows |\n\n"
           "A preset file names each section's model by its product code (the `stompamp` element). "
           "A position runs from 0 to 1 over a control's travel; the rows marked \"the value itself\" "
           "take the number they show (the cabinet row takes 0 to 21). A stomp starts switched off: its "
           "bypass row at 0 switches it on. \"S\" in a stomp's table stands for the slot's section, 1 to 4.\n\n";
}

void WriteProductCodes(std::ostream& out)
{
    out << "## Product codes\n\n| amp | code | model |\n|---|---|---|\n";
    for (int a = 0; a < ProductCodes::kAmpCount; ++a)
        out << "| " << a << " | " << *ProductCodes::ProductCodeForAmpIndex(a) << " | " << ModelName(AmpParameterRows(a))
            << " |\n";
    out << "\n| stomp | code | model |\n|---|---|---|\n";
    for (int s = 0; s < ProductCodes::kStompCount; ++s)
        out << "| " << s << " | " << *ProductCodes::ProductCodeForStompIndex(s) << " | "
            << (s == ProductCodes::kEmptyStompIndex ? std::string_view("the empty slot")
                                                    : ModelName(StompParameterRows(s)))
            << " |\n";
    out << "\n";
}

void WriteCabinets(std::ostream& out)
{
    out << "## Cabinets and microphones\n\n"
           "The amp's row 12 takes the cabinet index itself (`--set 5:12=15`), row 13 the microphone (`--set 5:13=1`). "
           "Each amp starts on its own cabinet (its default below).\n\n"
           "| cabinet | selects |\n|---|---|\n";
    for (size_t c = 0; c < cCabinetLabels.size(); ++c)
        out << "| " << c << " | " << cCabinetLabels[c] << " |\n";
    out << "\n| microphone | selects |\n|---|---|\n";
    for (size_t m = 0; m < cMicrophoneLabels.size(); ++m)
        out << "| " << m << " | " << cMicrophoneLabels[m] << " |\n";
    out << "\n";
}

} // namespace

int SetAddress(int section, int model, int row)
{
    const auto rows = section == kAmpSection ? AmpParameterRows(model) : StompParameterRows(model);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return row;
    return Address(section, row, rows, ModelName(rows));
}

std::string Markdown()
{
    std::ostringstream out;
    out << "# Controls reference\n\n"
           "Generated by `tools/controls/make_controls_reference` from the parameter catalogue; do not edit it by "
           "hand. After a change to the catalogue, write it again with "
           "`build/tools/controls/make_controls_reference docs/controls.md`.\n\n";
    WriteSections(out);
    WriteProductCodes(out);
    WriteCabinets(out);
    out << "## Amps\n\n";
    for (int a = 0; a < ProductCodes::kAmpCount; ++a)
        WriteModel(out, kAmpSection, a, *ProductCodes::ProductCodeForAmpIndex(a), AmpParameterRows(a));
    out << "## Stomps\n\n";
    for (int s = 0; s < ProductCodes::kStompCount; ++s)
        if (s != ProductCodes::kEmptyStompIndex)
            WriteModel(out, 1, s, *ProductCodes::ProductCodeForStompIndex(s), StompParameterRows(s));
    return out.str();
}

} // namespace ControlsReference
