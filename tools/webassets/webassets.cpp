// Usage: webassets OUTPUT_FOLDER TEMPLATES_FOLDER
// Paints the upload page's pictures into the output folder, beside copies of its templates.

#include "WebAssetPainter.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: webassets OUTPUT_FOLDER TEMPLATES_FOLDER\n";
        return 2;
    }
    std::string error;
    if (!WebAssets::WriteWebAssets(argv[1], argv[2], &error)) {
        std::cerr << "webassets: " << error << "\n";
        return 1;
    }
    return 0;
}
