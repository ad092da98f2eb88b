#pragma once
// The drum machine's part of the current-preset XML. The application engine, which owns
// the drum machine, provides it; without a provider a preset carries empty drums and the
// drums of a loaded preset go nowhere.

#include <string>

class IPresetDrumsProvider {
public:
    virtual ~IPresetDrumsProvider() = default;
    // Main thread: the drum machine's document, as it goes between "<drums>" and "</drums>".
    virtual std::string saveDrumsAsXml() = 0;
    // Main thread: a preset's drums content, unchanged (empty when it has none).
    virtual void loadDrumsFromXml(const std::string& xml) = 0;
};
