/*
 * Turns a named JSON layout into a live view tree wired to its owner. load takes the file from the
 * first folder that has it, parses it and hands it to a Session, which works in three passes:
 * build creates views and sets properties depth first, connect wires outlets, actions and
 * references, and awake sends the wake-up calls. The passes share items_ and outlets_, and both
 * must be complete before connect, since a reference may name a view further down the file. Faults
 * go through one method that records them and, when strict, throws to end the load.
 */
#include "Platform/UI/Layout/LayoutLoader.h"

#include "Platform/Folders/Folders.h"
#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Views/LayoutError.h"
#include "Platform/UI/Views/LayoutProperty.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Layout/StandardClasses.h"
#include "Platform/UI/Views/ViewController.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace Platform::UI {

namespace {

using Json = nlohmann::json;

LayoutLoader* installedLoader = nullptr;

const std::map<std::string, unsigned>& controlEvents()
{
    static const std::map<std::string, unsigned> events = {
        {"touchDown", kTouchDown},
        {"touchDownRepeat", kTouchDownRepeat},
        {"touchDragInside", kTouchDragInside},
        {"touchDragOutside", kTouchDragOutside},
        {"touchDragEnter", kTouchDragEnter},
        {"touchDragExit", kTouchDragExit},
        {"touchUpInside", kTouchUpInside},
        {"touchUpOutside", kTouchUpOutside},
        {"touchCancel", kTouchCancel},
        {"valueChanged", kValueChanged},
        {"editingDidBegin", kEditingDidBegin},
        {"editingChanged", kEditingChanged},
        {"editingDidEnd", kEditingDidEnd},
        {"editingDidEndOnExit", kEditingDidEndOnExit},
        {"allTouchEvents", kAllTouchEvents},
        {"allEvents", kAllEvents},
    };
    return events;
}

// Keys the session reads itself. build skips them when it passes the rest to applyLayoutProperty,
// so a new structural key must be added here or it is offered to the view as a property.
bool isStructuralKey(const std::string& key)
{
    static const std::set<std::string> keys = {"class",   "frame",    "outlet",     "tag",       "subviews",
                                               "actions", "delegate", "dataSource", "controller"};
    return keys.count(key) != 0;
}

// Thrown by a strict session at its first fault.
struct Abort {};

} // namespace

class LayoutLoader::Session {
public:
    Session(const LayoutLoader& loader, std::string file, Responder& owner, Result& result)
        : loader_(loader), file_(std::move(file)), owner_(owner), result_(result)
    {
    }

    // Records the line before it can throw, so a strict load still returns the fault that stopped
    // it. When lenient it returns normally and the caller has to skip the bad item itself, hence
    // the returns and continues beside the calls.
    void fault(const std::string& path, const std::string& message)
    {
        const std::string line = file_ + ": " + (path.empty() ? "" : path + ": ") + message;
        result_.errors.push_back(line);
        if (loader_.onError_)
            loader_.onError_(line);
        if (loader_.strict_)
            throw Abort{};
    }

    void run(const Json& document)
    {
        // The object test comes first and contains before the subscript, because a const Json may
        // not be subscripted with a key it lacks.
        if (!document.is_object() || !document.contains("format") || document["format"] != 1)
            return fault("", "format must be 1");
        if (const auto owner = document.find("owner"); owner != document.end()) {
            if (!owner->is_string())
                return fault("", "owner must be a class name");
            fileOwner_ = owner->get<std::string>();
        }
        const auto root = document.find("root");
        if (root == document.end())
            return fault("", "no root");
        // Stays null when the root node itself is refused; connect and awake then find no items
        // and load supplies an empty view.
        result_.root = build(*root, "root");
        connect();
        awake();
    }

private:
    struct Item {
        View::Ptr view;
        // Points into the parsed document, so it is valid only while run is on the stack.
        const Json* node;
        std::string path;
        std::shared_ptr<ViewController> controller;
    };

    // Views nest a dozen levels in any screen; a file nesting thousands would overflow the
    // stack of everything that walks the view tree.
    static constexpr int kDeepestView = 64;

    // Returns null to drop a node with its whole subtree; when lenient, its siblings still load.
    // Every null return comes before the node enters outlets_ or items_, so a dropped node is
    // never connected or woken.
    View::Ptr build(const Json& node, const std::string& path, int depth = 0)
    {
        if (!node.is_object())
            return fault(path, "a node must be an object"), nullptr;
        // The root is depth 0, so depth 64 is accepted and depth 65 refused: 65 levels in all.
        if (depth > kDeepestView)
            return fault(path, "views nest deeper than " + std::to_string(kDeepestView) + " levels"), nullptr;
        const std::string className =
            node.contains("class") && node["class"].is_string() ? node["class"].get<std::string>() : "View";
        const auto made = ClassRegistry::shared().create(className);
        auto view = std::dynamic_pointer_cast<View>(made);
        if (!view)
            return fault(path, (made ? className + " is not a view" : "unknown class \"" + className + "\"")), nullptr;
        // A bad frame costs the whole node, while a bad property below costs only itself.
        if (const auto frame = node.find("frame"); frame != node.end()) {
            try {
                view->setFrame(LayoutProperty(*frame, loader_.images_).rect());
            } catch (const LayoutError& e) {
                return fault(path, std::string("frame: ") + e.what()), nullptr;
            }
        }
        // The default nlohmann object keeps its keys sorted, so properties are applied in key
        // order, not in the order of the file.
        for (const auto& [key, value] : node.items()) {
            if (isStructuralKey(key))
                continue;
            // There are two ways to fail: false for a key the class doesn't know, LayoutError for
            // a value it can't use. The Abort thrown by a strict fault is a separate type and
            // passes this catch.
            try {
                if (!view->applyLayoutProperty(key, LayoutProperty(value, loader_.images_)))
                    fault(path, "unknown property \"" + key + "\" of " + className);
            } catch (const LayoutError& e) {
                fault(path, key + ": " + e.what());
            }
        }
        // 3 is accepted; 3.0 parses as a floating-point number and is refused.
        if (const auto tag = node.find("tag"); tag != node.end()) {
            if (tag->is_number_integer())
                view->setTag(tag->get<int>());
            else
                fault(path, "tag must be a whole number");
        }
        Item item{view, &node, path, nullptr};
        if (const auto controller = node.find("controller"); controller != node.end())
            item.controller = makeController(*controller, view, path);
        // emplace leaves an existing entry alone, so after a duplicate "@name" goes on meaning the
        // first view built.
        if (const auto outlet = node.find("outlet"); outlet != node.end()) {
            if (!outlet->is_string())
                fault(path, "outlet must be a name");
            else if (!outlets_.emplace(outlet->get<std::string>(), view).second)
                fault(path, "outlet \"" + outlet->get<std::string>() + "\" named twice");
        }
        // Added before the children, so items_ lists a parent ahead of its subviews and the later
        // passes run top down.
        items_.push_back(item);
        if (const auto subviews = node.find("subviews"); subviews != node.end()) {
            if (!subviews->is_array())
                fault(path, "subviews must be a list");
            else
                for (std::size_t i = 0; i < subviews->size(); ++i)
                    if (auto child = build((*subviews)[i], path + "/subviews/" + std::to_string(i), depth + 1))
                        view->addSubview(child);
        }
        return view;
    }

    std::shared_ptr<ViewController> makeController(const Json& name, const View::Ptr& view, const std::string& path)
    {
        const std::string className = name.is_string() ? name.get<std::string>() : name.dump();
        auto controller = std::dynamic_pointer_cast<ViewController>(ClassRegistry::shared().create(className));
        if (!controller)
            return fault(path, "unknown controller class \"" + className + "\""), nullptr;
        controller->setView(view);
        // Only an owner that is itself a view controller gets the new one as a child; the result's
        // list takes it either way.
        if (auto* parent = dynamic_cast<ViewController*>(&owner_))
            parent->addChildViewController(controller);
        result_.controllers.push_back(controller);
        return controller;
    }

    // "owner" (or nothing) is the owner; "@name" the view of that outlet.
    std::shared_ptr<Responder> resolve(const Json* reference, const std::string& path)
    {
        const std::string name = reference == nullptr     ? "owner"
                                 : reference->is_string() ? reference->get<std::string>()
                                                          : "";
        if (name == "owner") {
            if (auto owner = owner_.weak_from_this().lock())
                return owner;
            return fault(path, "the owner is not shared"), nullptr;
        }
        if (name.size() > 1 && name[0] == '@')
            if (const auto found = outlets_.find(name.substr(1)); found != outlets_.end())
                return found->second;
        // Reached by a lone "@", by an outlet no node named and by a reference that isn't text.
        return fault(path, "unknown object " + (reference ? reference->dump() : std::string())), nullptr;
    }

    // False when the file names no owner, or names the owner's own class or an ancestor of it; a
    // missing outlet is then reported as a fault.
    bool foreignOwner() const
    {
        return !fileOwner_.empty() && !ClassRegistry::shared().isKindOf(owner_.className(), fileOwner_);
    }

    void connect()
    {
        const auto& registry = ClassRegistry::shared();
        for (const Item& item : items_) {
            const Json& node = *item.node;
            if (const auto outlet = node.find("outlet"); outlet != node.end() && outlet->is_string()) {
                const std::string name = outlet->get<std::string>();
                std::string error;
                if (!registry.hasOutlet(owner_.className(), name)) {
                    if (!foreignOwner())
                        fault(item.path, owner_.className() + " has no outlet \"" + name + "\"");
                } else if (!registry.connectOutlet(owner_, name, item.view, &error)) {
                    fault(item.path, error);
                }
            }
            if (const auto actions = node.find("actions"); actions != node.end())
                connectActions(item, *actions);
            // A null object means resolve has already reported the reference, so only a refusal by
            // the view adds a fault here.
            for (const char* key : {"delegate", "dataSource"})
                if (const auto reference = node.find(key); reference != node.end())
                    if (auto object = resolve(&*reference, item.path);
                        object && !item.view->connectLayoutReference(key, object))
                        fault(item.path, std::string(key) + ": " + item.view->className() + " cannot take a " +
                                             object->className());
        }
    }

    void connectActions(const Item& item, const Json& actions)
    {
        auto control = std::dynamic_pointer_cast<Control>(item.view);
        if (!control || !actions.is_array())
            return fault(item.path, control ? "actions must be a list" : "actions need a control");
        for (const Json& action : actions) {
            const auto event = action.is_object() && action.contains("event") && action["event"].is_string()
                                   ? controlEvents().find(action["event"].get<std::string>())
                                   : controlEvents().end();
            if (event == controlEvents().end()) {
                fault(item.path,
                      "unknown event " +
                          (action.is_object() && action.contains("event") ? action["event"].dump() : "(none)"));
                continue;
            }
            const std::string selector = action.contains("selector") && action["selector"].is_string()
                                             ? action["selector"].get<std::string>()
                                             : "";
            const auto target = action.find("target");
            auto object = resolve(target == action.end() ? nullptr : &*target, item.path);
            if (object && !control->addTarget(object, selector, event->second))
                fault(item.path, "unknown selector \"" + selector + "\"");
        }
    }

    // Two loops, so every view and controller has had awakeFromLayout before the first viewDidLoad
    // runs and can count on the whole screen being awake. Within a node the view wakes before its
    // controller.
    void awake()
    {
        for (const Item& item : items_) {
            item.view->awakeFromLayout();
            if (item.controller)
                item.controller->awakeFromLayout();
        }
        for (const Item& item : items_)
            if (item.controller)
                item.controller->viewDidLoad();
    }

    const LayoutLoader& loader_;
    std::string file_;
    Responder& owner_;
    Result& result_;
    std::string fileOwner_;
    std::vector<Item> items_;
    std::map<std::string, View::Ptr> outlets_;
};

LayoutLoader::LayoutLoader(std::vector<std::filesystem::path> folders, ImageStore* images, bool strict)
    : folders_(std::move(folders)), images_(images), strict_(strict),
      onError_([](const std::string& line) { std::cerr << "warning: " << line << '\n'; })
{
}

namespace {

// The view tree builds a view controller's view through the loader and makes the standard
// classes by name for it: both are in place before main wherever the loader is linked.
[[maybe_unused]] const bool standsBehindTheViews = [] {
    registerStandardClasses(ClassRegistry::shared());
    // The source passes on just the root; the result's error lines and controller list end with
    // the call.
    ViewController::setLayoutSource(
        [](const std::string& name, ViewController& owner) { return LayoutLoader::shared().load(name, owner).root; });
    return true;
}();

} // namespace

LayoutLoader& LayoutLoader::shared()
{
    if (installedLoader)
        return *installedLoader;
    // Built at the first call that finds no installed loader, in order of need: both later statics
    // use the folder, and the loader keeps a pointer to images.
    static const std::filesystem::path resources = Folders::FromEnvironment().Resources();
    static ImageStore images(imageFolders(resources), true);
    static LayoutLoader loader(layoutFolders(resources), &images, false);
    return loader;
}

// The loader isn't owned: it must stay alive while installed, so install another or nullptr before
// destroying it.
void LayoutLoader::install(LayoutLoader* loader) { installedLoader = loader; }

Image LayoutLoader::imageNamed(const std::string& name) const { return images_ ? images_->named(name) : Image(); }

LayoutLoader::Result LayoutLoader::load(const std::string& name, Responder& owner) const
{
    TONEWELL_ASSERT_MAIN_THREAD();
    Result result;
    const std::string file = name + ".json";
    Session session(*this, file, owner, result);
    try {
        std::filesystem::path found;
        // The error_code overload turns an unreadable folder into a miss instead of an exception.
        // The first match wins, so an earlier folder overrides a later one.
        for (const auto& folder : folders_)
            if (std::error_code ec; std::filesystem::is_regular_file(folder / file, ec)) {
                found = folder / file;
                break;
            }
        if (found.empty()) {
            session.fault("", "no such layout");
        } else {
            std::ifstream in(found);
            const Json document = Json::parse(in, nullptr, false);
            if (document.is_discarded())
                session.fault("", "not JSON");
            else
                session.run(document);
        }
    } catch (const Abort&) {
        // A strict failure gives up the partly built tree and the controllers but keeps the
        // errors.
        result.root = nullptr;
        result.controllers.clear();
    }
    // Covers a missing file, bad JSON, a refused root and a strict abort alike, which is what
    // keeps root from ever being null.
    if (!result.root)
        result.root = View::make();
    return result;
}

} // namespace Platform::UI
