// Writes the example rigs into the folder named on the command line (resources/presets in
// the source tree): one current-preset XML per rig, built by the engine itself.

#include "RigBuilder.h"

#include <fstream>
#include <iostream>

namespace {

struct ExampleRig {
    const char* file;
    RigDescription rig;
};

// Stomps are listed in signal order; settings are --set addresses (5 the amp, 1 to 4 the
// slots; the amp's cabinet is 5:12).
const ExampleRig cExampleRigs[] = {
    {"clean.xml", {"clean", {"compressor", "chorus"}, {{5, 0, 0.6f}, {5, 5, 0.35f}, {2, 1, 0.4f}, {2, 2, 0.25f}}}},
    {"crunch.xml", {"crunch", {"overdrive"}, {{5, 0, 0.65f}, {1, 0, 0.55f}, {1, 1, 0.4f}, {1, 2, 0.7f}}}},
    {"lead.xml", {"lead", {"overdrive", "delay"}, {{1, 1, 0.3f}, {1, 2, 0.75f}, {2, 0, 0.3f}, {2, 2, 0.35f}}}},
    {"metal.xml", {"metal", {"corvanegate"}, {{5, 0, 0.85f}, {5, 2, 0.35f}, {5, 3, 0.6f}}}},
    {"bass.xml", {"bass", {"compressor"}, {{5, 0, 0.5f}, {5, 2, 0.55f}}}},
    {"pedalboard.xml",
     {"crunch", {"compressor", "overdrive", "phazer", "dtapeecho"}, {{5, 0, 0.6f}, {2, 1, 0.45f}, {3, 0, 0.25f}, {4, 0, 0.3f}}}},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_factory_presets FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    RigBuilder builder;
    for (const auto& example : cExampleRigs) {
        std::string error;
        const std::string xml = builder.PresetXml(example.rig, error);
        if (xml.empty()) {
            std::cerr << "make_factory_presets: " << example.file << ": " << error << "\n";
            return 1;
        }
        const std::string path = folder + "/" + example.file;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << xml << "\n";
        out.close();
        if (!out) {
            std::cerr << "make_factory_presets: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
