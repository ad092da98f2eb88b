#pragma once
// Renders one layout headless, the way the panel tour and the layoutview tool both do, so
// their pictures are the same: loaded strictly into a new owner of the class the file names,
// images from the idiom's store, drawn at scale 2.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Responder.h"
#include "Platform/UI/Views/View.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LayoutView {

enum class Idiom { Pad, Phone, Phone35 };

std::optional<Idiom> idiomNamed(const std::string& name);

struct LayoutRender {
    bool found = false;              // a file of that name exists
    std::vector<std::string> errors; // the strict loader's faults
    std::size_t imageMisses = 0;
    std::vector<std::string> missedImages; // the names that missed
    Platform::UI::View::Ptr root;          // the loaded tree, laid out as drawn
    Platform::UI::Image image;
    std::shared_ptr<Platform::UI::Responder> owner; // holds what the layout connected
};

// Folders as ResourceRoots gives them; the stand-ins are registered first.
LayoutRender renderLayout(const std::string& name, Idiom idiom, const std::vector<std::filesystem::path>& layoutFolders,
                          const std::vector<std::filesystem::path>& imageFolders);

} // namespace LayoutView
