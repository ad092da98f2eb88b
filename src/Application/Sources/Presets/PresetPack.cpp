/*
 * Reads preset files whole and builds a pack from the user's file or, when there is none, from the
 * factory file.
 */
#include "Application/Sources/Presets/PresetPack.h"

#include <fstream>
#include <sstream>

// A file that cannot be opened or read gives the same empty text as an empty one.
std::string ReadPresetFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return in.bad() ? std::string() : text.str();
}

std::shared_ptr<PresetPack> PresetPack::packWithUserPresets(const std::optional<std::string>& userFile,
                                                            const std::string& factoryFile,
                                                            const Platform::Folders& folders, std::string name)
{
    auto data = std::make_shared<PresetsData>();
    const auto userPath = userFile ? folders.Documents() / *userFile : std::filesystem::path();
    std::error_code error;
    // An error while looking counts as no user file.
    if (userFile && std::filesystem::is_regular_file(userPath, error)) {
        data->loadXml(ReadPresetFileText(userPath));
        data->setSavePath(userPath);
    } else {
        data->loadXml(ReadPresetFileText(folders.Resources() / factoryFile));
        data->setLocked(true);
        if (data->categories().size() == 1 && data->categories().front()->name().empty())
            data->categories().front()->setName("Factory");
        // The save path is the user's file, not the factory file the presets were read from.
        if (userFile)
            data->setSavePath(userPath);
    }
    return std::make_shared<PresetPack>(std::move(name), std::move(data));
}
