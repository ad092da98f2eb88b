#pragma once
// Small current-preset texts for the preset screens' tests: one section per product code,
// each with the given parameter values, in the engine's own layout.

#include <string>
#include <vector>

namespace PresetTexts {

struct Section {
    std::string model; // product code; empty for an unused section
    std::vector<std::string> values;
};

inline std::string singlePreset(const std::vector<Section>& sections)
{
    std::string text = "<singlepreset><name></name><count>8</count><valid>1</valid><sections>";
    for (const Section& section : sections) {
        text += "<section><id>s</id><count>" + std::to_string(section.values.size()) + "</count><stompamp>" +
                section.model + "</stompamp><params>";
        for (const std::string& value : section.values)
            text += "<param><value>" + value + "</value></param>";
        text += "</params></section>";
    }
    return text + "</sections></singlepreset>";
}

// A clean amp and one stomp, distinguished by the amp's gain.
inline std::string rig(const std::string& gain = "0.5000")
{
    return singlePreset({{"compressor", {"0.6800", "0.5300"}}, {"clean", {gain, "0.7000", "0.5000"}}});
}

} // namespace PresetTexts
