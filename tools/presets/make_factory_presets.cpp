// Writes what the program ships of presets into the resources folder named on the command
// line (resources/ in the source tree): the example rigs, one current-preset XML per rig
// in presets/, and the factory preset libraries of every edition and pack. Each rig is
// built by the engine itself, so the files are the same on every run.

#include "ExampleRigs.h"
#include "FactoryLibraries.h"
#include "RigBuilder.h"

#include "Platform/Folders/AtomicFile.h"

#include <iostream>

namespace {

bool Write(const std::string& path, const std::string& text)
{
    if (Platform::WriteFileAtomically(path, text))
        return true;
    std::cerr << "make_factory_presets: cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_factory_presets RESOURCES\n";
        return 2;
    }
    const std::string folder = argv[1];
    RigBuilder builder;
    for (const auto& example : ExampleRigs()) {
        std::string error;
        const std::string xml = builder.PresetXml(example.rig, error);
        if (xml.empty()) {
            std::cerr << "make_factory_presets: " << example.file << ": " << error << "\n";
            return 1;
        }
        if (!Write(folder + "/presets/" + example.file, xml))
            return 1;
    }
    for (const auto& library : FactoryLibraries()) {
        std::string error;
        const std::string text = FactoryLibraryText(library, builder, error);
        if (text.empty()) {
            std::cerr << "make_factory_presets: " << error << "\n";
            return 1;
        }
        if (!Write(folder + "/" + library.file, text))
            return 1;
    }
    return 0;
}
