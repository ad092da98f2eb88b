// Writes one rig, described on the command line, as a preset file for `tonewell --preset`:
//     make_rig --amp metal --stomp chorus --set 5:0=0.9 metal-chorus.xml
// Stomps fill the slots in the order given and are switched on.

#include "RigBuilder.h"

#include "Platform/Folders/AtomicFile.h"

#include <iostream>

namespace {

// Collects a rig from the command line, has the builder make it and writes the XML in one atomic
// step. The arguments are read completely before the engine is started, so a usage mistake costs
// no start-up. Exit code 2 means the request was wrong, including a rig the builder refuses, and 1
// means the file could not be written.
constexpr const char* kUsage =
    "usage: make_rig --amp CODE [--stomp CODE]... [--set SECTION:ROW=POSITION]... OUTPUT.xml\n"
    "  product codes, sections and rows are listed in docs/controls.md\n";

// Hands the code back so that main can report and return in one statement.
int Fail(const std::string& message, int code)
{
    std::cerr << "make_rig: " << message << "\n";
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    RigDescription rig;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--amp" || option == "--stomp" || option == "--set";
        // Checked once for all three options, so the branches below can step to the next argument
        // without running past the end.
        if (takesValue && i + 1 >= argc)
            return Fail(option + " needs a value", 2);
        if (option == "--amp") {
            rig.amp = argv[++i];
        } else if (option == "--stomp") {
            rig.stomps.emplace_back(argv[++i]);
        } else if (option == "--set") {
            RigSetting setting;
            // The step to the next argument has already happened when the message is made, so it
            // quotes the refused value and not the option.
            if (!RigBuilder::ParseSetting(argv[++i], setting))
                return Fail(std::string("--set takes SECTION:ROW=POSITION, not \"") + argv[i] + "\"", 2);
            rig.settings.push_back(setting);
        } else if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (option.rfind("--", 0) == 0 || !output.empty()) {
            // Reached by an unknown option or by a second output name.
            std::cerr << kUsage;
            return 2;
        } else {
            output = option;
        }
    }
    if (rig.amp.empty() || output.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    RigBuilder builder;
    std::string error;
    const std::string xml = builder.PresetXml(rig, error);
    if (xml.empty())
        return Fail(error, 2);
    if (!Platform::WriteFileAtomically(output, xml))
        return Fail("cannot write " + output, 1);
    return 0;
}
