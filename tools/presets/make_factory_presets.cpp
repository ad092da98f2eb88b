// Writes the example rigs into the folder named on the command line (resources/presets in
// the source tree): one current-preset XML per rig, built by the engine itself.

#include "ExampleRigs.h"
#include "RigBuilder.h"

#include "Platform/Folders/AtomicFile.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_factory_presets FOLDER\n";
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
        const std::string path = folder + "/" + example.file;
        if (!Platform::WriteFileAtomically(path, xml)) {
            std::cerr << "make_factory_presets: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
