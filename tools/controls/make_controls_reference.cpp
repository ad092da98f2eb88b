// Writes the controls reference to the file named on the command line (docs/controls.md in
// the source tree), or to standard output without one.

#include "ControlsReference.h"

#include "Platform/Folders/AtomicFile.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: make_controls_reference [OUTPUT.md]\n";
        return 2;
    }
    const std::string text = ControlsReference::Markdown();
    if (argc == 1) {
        std::cout << text;
        return 0;
    }
    if (!Platform::WriteFileAtomically(argv[1], text)) {
        std::cerr << "make_controls_reference: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
