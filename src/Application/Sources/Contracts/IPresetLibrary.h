#pragma once
// What the presets panel and the favourites ask of the engine: the rig as a current-preset
// text, and loading one.

#include "Application/Sources/Contracts/SharedContract.h"

#include <string>

class IPresetLibrary : public SharedContract<IPresetLibrary> {
public:
    virtual ~IPresetLibrary() = default;

    virtual std::string getCurrentPresetAsXML() const = 0;
    // False, with the rig unchanged and the delegate told, when the text holds no preset.
    virtual bool loadPresetFromXML(const std::string& xml, bool loadDrums) = 0;
};
