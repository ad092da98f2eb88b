#pragma once
// The amp, stomp and cabinet choices of the rig slots: the names the selectors show (the
// catalogue's, which the panels carry too), the panel class each model's front panel is
// registered under, and what each edition family ("tonewell", "tonewelldravel", ...) offers,
// in selector order.

#include <string>
#include <vector>

namespace RigModels {

struct ModelRow {
    const char* shortName; // phone strip and opener
    const char* title;     // tablet popover
    const char* panelClass;
};

constexpr int kAmpCount = 26, kStompCount = 45, kEmptyStomp = 11, kCabinetCount = 22;

// Null past the table.
const ModelRow* ampRow(int model);
const ModelRow* stompRow(int model);
// The phone forms of models 17 to 21 in the standard line's three phone editions: leading
// blanks leave room for the firm's logo.
const char* paddedStompShortName(int model);

std::vector<int> ampList(const std::string& productClass);
// Section 1 of the standard line also offers the vocal models and the whammy.
std::vector<int> stompList(const std::string& productClass, int section);

struct CabinetRow {
    const char* label;
    const char* picture;
};
// Null past the table.
const CabinetRow* cabinetRow(int cabinet);
std::vector<int> cabinetList(const std::string& productClass);

} // namespace RigModels
