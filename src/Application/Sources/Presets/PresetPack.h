#pragma once
// One pack of the pack list: a name and its library. A factory pack's library is read from
// the shipped resources and locked whole; a missing or unreadable file gives an empty,
// locked pack.

#include "Application/Sources/Presets/PresetsData.h"
#include "Platform/Folders/Folders.h"

#include <memory>
#include <optional>
#include <string>

class PresetPack {
public:
    PresetPack(std::string name, std::shared_ptr<PresetsData> data) : name_(std::move(name)), data_(std::move(data)) {}

    // With a user file that exists in Documents, that file, unlocked; otherwise the factory
    // file from the resources, locked, its only unnamed category (if so) named "Factory".
    static std::shared_ptr<PresetPack> packWithUserPresets(const std::optional<std::string>& userFile,
                                                           const std::string& factoryFile,
                                                           const Platform::Folders& folders, std::string name);

    const std::string& name() const { return name_; }
    const std::shared_ptr<PresetsData>& data() const { return data_; }

private:
    std::string name_;
    std::shared_ptr<PresetsData> data_;
};

// The text of a shipped or stored file; empty when it cannot be read.
std::string ReadPresetFileText(const std::filesystem::path& path);
