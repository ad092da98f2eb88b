#pragma once
// One preset of a library: a name, a lock flag, a modification time and the engine's
// current-preset text, which this class carries without reading it (except to compare two
// presets' sounds).

#include <string>
#include <string_view>

class PresetsPresetData {
public:
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& data() const { return data_; }
    // Replaces the text; the time moves to now only when there was a text before, so a
    // preset made by Save As keeps 0 until it is overwritten.
    void setData(std::string_view text);
    // Seconds since 1 January 2001 00:00 UTC.
    double lastModified() const { return lastModified_; }
    void setLastModified(double seconds) { lastModified_ = seconds; }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }

    // From the content of one preset "item"; missing elements read as empty or 0.
    void loadXml(std::string_view item);
    // "name", "locked", "modified" (narrowed to single precision) and "data", in that order.
    std::string saveXml() const;

    // Same name and the same sound: section by section the same product codes and exactly
    // the same parameter values (NaN equal to NaN); the time does not count.
    bool isEqualToPreset(const PresetsPresetData& other) const;
    static bool sectionIsEqualToSection(std::string_view section, std::string_view other);

    // Now, in seconds since 1 January 2001 00:00 UTC.
    static double secondsSinceReferenceDate();

private:
    std::string name_;
    std::string data_;
    double lastModified_ = 0;
    bool locked_ = false;
};
