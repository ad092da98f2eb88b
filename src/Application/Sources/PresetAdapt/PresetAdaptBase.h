#pragma once
// Preset texts from earlier releases become the current preset library ("vornpresets":
// categories of items, each holding one "singlepreset") by a chain of steps, one class per
// step, each deriving from the one before: 1003 -> 1004 -> 1005 -> CN. A step's adapt()
// first runs its parent's, then its own change if the text is its business. The steps
// work on the text itself (search and replace), never on records, and a text no step
// recognises, the current library shape included, comes back unchanged.
//
//     std::string library = PresetAdaptBase::adaptedPresetFromString(fileText, phoneSized);

#include <string>
#include <string_view>

class PresetAdaptBase {
public:
    // phoneSized: the device shows three stomp slots (old files' fourth slot is emptied).
    explicit PresetAdaptBase(std::string_view text, bool phoneSized = false) : data_(text), phoneSized_(phoneSized) {}
    virtual ~PresetAdaptBase() = default;
    PresetAdaptBase(const PresetAdaptBase&) = delete;
    PresetAdaptBase& operator=(const PresetAdaptBase&) = delete;

    // Runs every step up to this class's; returns the text as it then stands.
    virtual const std::string& adapt() { return data_; }
    const std::string& data() const { return data_; }
    // The version the steps have brought the text to; 0 until a step sets it.
    int version() const { return version_; }

    // The whole chain on one text.
    static std::string adaptedPresetFromString(std::string_view text, bool phoneSized);

protected:
    // Every "<version>from</version>", letters in any case, becomes the same with `to`;
    // version() becomes `to`.
    void updateVersion(int from, int to, std::string& text);
    // The content of the legacy slot file's root element (empty for any other text).
    static std::string legacyRoot(const std::string& text);
    // The legacy root's version element as an integer (0 when missing).
    static long legacyVersion(const std::string& text);

    std::string data_;
    const bool phoneSized_;

private:
    int version_ = 0;
};
