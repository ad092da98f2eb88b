#pragma once
// Builds a screen's views from its layout file, resources/layouts/<name>.json, looked up by
// the name exactly as given. A file is {"format": 1, "owner": class, "root": node}; a node
// names its "class" and may give "frame" ([x, y, width, height]), "outlet", "tag",
// "subviews", "actions" ([{event, selector, target}]), "delegate" and "dataSource" ("owner"
// or "@outlet"), "controller" (a class whose new controller takes the node's view as its
// own, a child of the owner) and any property the class reads in applyLayoutProperty.
//
// Loading creates every object and sets its properties, then connects outlets and actions,
// then calls awakeFromLayout on each object while the loader still holds them all. The
// owner's viewDidLoad comes after, from its controller.
//
// Every fault is one line naming the file and node path ("Pedal.json: root/subviews/1:
// unknown selector \"onKnb:\""). A strict loader (tests) fails the load at the first one and
// gives an empty view; a lenient one (the program) reports it, skips the item and loads the
// rest. A missing file gives an empty view and one line either way. An outlet the owner
// lacks is ignored when the file names another owner class.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/View.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

class ImageStore;
class ViewController;

class LayoutLoader {
public:
    using ErrorHandler = std::function<void(const std::string& line)>;

    struct Result {
        View::Ptr root;                                           // never null
        std::vector<std::shared_ptr<ViewController>> controllers; // made for "controller" nodes
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    // Folders searched in order; images resolve through the store (none: every image is a fault).
    LayoutLoader(std::vector<std::filesystem::path> folders, ImageStore* images, bool strict);

    // The installed loader, else a lenient one over the shipped resources.
    static LayoutLoader& shared();
    // nullptr restores the default.
    static void install(LayoutLoader* loader);

    // Every fault goes here as well as into the result; by default to standard error.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    bool isStrict() const { return strict_; }

    Result load(const std::string& name, Responder& owner) const;
    // An image through the loader's store, for screens that pick images in code; a null
    // image when there is no store or no such image (a miss, as in a layout).
    Image imageNamed(const std::string& name) const;

private:
    class Session;
    std::vector<std::filesystem::path> folders_;
    ImageStore* images_;
    bool strict_;
    ErrorHandler onError_;
};

} // namespace Platform::UI
