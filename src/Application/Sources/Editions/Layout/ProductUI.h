#pragma once
// What differs between editions (per-section defaults, factory presets, product family)
// and the layout facts that follow from the device idiom and screen. The idiom is read
// once, when the object is made, and holds for the run.

#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/UI/Geometry/Rect.h"

#include <array>
#include <string>
#include <string_view>

using UIPoint = Platform::UI::Point;
using UIRect = Platform::UI::Rect;

class ProductUI {
public:
    // The edition comes from the bundle identifier, as VornProductInformation reads it.
    ProductUI(std::string_view bundleIdentifier, const Platform::DeviceInfo& device);

    bool idiomIsPad() const { return pad_; }
    bool idiomIsPhone() const { return !pad_; }
    // The main screen is 568 points high or wide.
    bool is4InchDisplay() const { return fourInch_; }
    bool is4InchDisplayOrPad() const { return fourInch_ || pad_; }
    UIRect CGRectFullScreen() const;
    UIPoint CGPointUnitPosition(int section) const;
    UIRect CGRectUnitArea(int section) const;

    // The model index section 0 to 7 takes when the defaults are applied (0 for any other
    // section, and for every section of an unknown edition).
    int defaultForSection(int section) const;
    const std::string& productFactoryPresetFile() const { return factoryPresetFile_; }
    const std::string& productClass() const { return productClass_; }
    const std::string& edition() const { return edition_; }

    // The same facts for any edition identifier.
    static std::array<int, Vorn::Dorvek::FX::TWMO::Engine::kSectionCount> defaultsForEdition(std::string_view edition);
    static std::string factoryPresetFileForEdition(std::string_view edition);
    static std::string productClassForEdition(std::string_view edition);

private:
    std::string edition_;
    bool pad_;
    bool fourInch_;
    std::array<int, Vorn::Dorvek::FX::TWMO::Engine::kSectionCount> defaults_;
    std::string factoryPresetFile_;
    std::string productClass_;
};
