// Renders one layout headless into a PNG file.
//
// Usage: layoutview NAME --idiom pad|phone|phone35 --out FILE

#include "LayoutRender.h"

#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ResourceRoots.h"

#include <iostream>

// Reads the arguments, turns the idiom name into an idiom, renders the layout from the layout and
// image folders under the environment's resources, prints what went wrong and writes the PNG. Bad
// arguments, an unknown idiom and an unknown layout end with 2 before a file is written. Errors
// met while rendering don't stop the write, so a flawed picture can still be looked at; the exit
// code then tells.
int main(int argc, char** argv)
{
    std::string name, idiomName = "pad", out;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--idiom" && i + 1 < argc)
            idiomName = argv[++i];
        else if (argument == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (name.empty())
            name = argument;
    }
    if (name.empty() || out.empty()) {
        std::cerr << "usage: layoutview NAME --idiom pad|phone|phone35 --out FILE\n";
        return 2;
    }
    const auto idiom = LayoutView::idiomNamed(idiomName);
    if (!idiom) {
        std::cerr << "layoutview: unknown idiom \"" << idiomName << "\" (pad, phone or phone35)\n";
        return 2;
    }
    const auto shipped = Platform::Folders::FromEnvironment().Resources();
    const auto render = LayoutView::renderLayout(name, *idiom, Platform::UI::layoutFolders(shipped),
                                                 Platform::UI::imageFolders(shipped));
    if (!render.found) {
        std::cerr << "layoutview: no layout named \"" << name << "\"\n";
        return 2;
    }
    for (const auto& error : render.errors)
        std::cerr << "layoutview: " << error << '\n';
    std::string error;
    if (!render.image.writePng(out, &error)) {
        std::cerr << "layoutview: " << error << '\n';
        return 1;
    }
    // A written file alone is not success: one missed image gives 1 even when no error was
    // printed.
    return render.errors.empty() && render.imageMisses == 0 ? 0 : 1;
}
