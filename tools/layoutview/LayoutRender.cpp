/*
 * Loads one named layout into an owner object and draws it to an image without a screen. The
 * owner's class is read from the layout file first, because the loader needs the object before it
 * can connect anything to it. Faults and missing images are handed back with the picture.
 */
#include "LayoutRender.h"

#include "PanelStandIns.h"

#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Renderer.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace LayoutView {

using namespace Platform::UI;

// The match is exact and case-sensitive; any other name gives nullopt.
std::optional<Idiom> idiomNamed(const std::string& name)
{
    if (name == "pad")
        return Idiom::Pad;
    if (name == "phone")
        return Idiom::Phone;
    if (name == "phone35")
        return Idiom::Phone35;
    return std::nullopt;
}

namespace {

// The first folder holding the file decides. `found` is only ever set to true, so the caller must
// start it at false.
std::string ownerClassOf(const std::string& name, const std::vector<std::filesystem::path>& folders, bool& found)
{
    for (const auto& folder : folders) {
        std::ifstream in(folder / (name + ".json"));
        if (!in)
            continue;
        found = true;
        // Parsing without exceptions: broken JSON gives a value that is not an object and so falls
        // through to "ViewController", with `found` still true.
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_object() && document.contains("owner") && document["owner"].is_string())
            return document["owner"].get<std::string>();
        return "ViewController";
    }
    return "ViewController";
}

} // namespace

LayoutRender renderLayout(const std::string& name, Idiom idiom, const std::vector<std::filesystem::path>& layoutFolders,
                          const std::vector<std::filesystem::path>& imageFolders)
{
    auto& registry = ClassRegistry::shared();
    // Must come before create(), which looks the owner's class up by name.
    registerPanelStandIns(registry);
    LayoutRender out;
    const std::string ownerClass = ownerClassOf(name, layoutFolders, out.found);
    auto owner = registry.create(ownerClass);
    // A class the registry cannot make is replaced by the plain controller.
    if (!owner)
        owner = registry.create("ViewController");
    out.owner = owner;
    ImageStore images(imageFolders, idiom == Idiom::Pad);
    // The loader is given a pointer to `images`, so the store is declared first and outlives it.
    LayoutLoader loader(layoutFolders, &images, true);
    loader.setErrorHandler({});
    const auto result = loader.load(name, *owner);
    out.errors = result.errors;
    out.imageMisses = images.misses();
    out.missedImages = images.missedNames();
    out.root = result.root;
    out.image = Renderer::snapshot(*result.root, 2.0f);
    return out;
}

} // namespace LayoutView
