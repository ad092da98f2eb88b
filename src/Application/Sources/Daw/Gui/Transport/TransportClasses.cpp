// The transport bar's outlets and actions, as its layouts name them.

#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"

#include <utility>

using Platform::UI::ClassRegistry;
using Platform::UI::Control;

namespace {

using T = TransportViewController;

// Fits a method without parameters to the signature the action table needs, dropping the sender.
// Because the method is a template argument, each instance is an ordinary function and its address
// can be stored as a plain pointer.
template <void (T::*Method)()>
void plain(T& bar, Control*)
{
    (bar.*Method)();
}

} // namespace

// Everything is filed under one class name, and the strings are the names the layouts use:
// renaming a member here is harmless, but changing its string breaks the link to the layouts.
void TransportViewController::registerClass(ClassRegistry& registry)
{
    registerWidgetClasses(registry);
    const std::string name = "TransportViewController";
    registry.addClass<T>(name, "ViewController");
    registry.addOutlet(name, "playButton", &T::playButton);
    registry.addOutlet(name, "recordButton", &T::recordButton);
    registry.addOutlet(name, "rewindButton", &T::rewindButton);
    registry.addOutlet(name, "metronomeButton", &T::metronomeButton);
    registry.addOutlet(name, "metronomeImage", &T::metronomeImage);
    registry.addOutlet(name, "bpmButton", &T::bpmButton);
    registry.addOutlet(name, "bpmLabel", &T::bpmLabel);
    registry.addOutlet(name, "navigatorButton", &T::navigatorButton);
    registry.addOutlet(name, "gridButton", &T::gridButton);
    registry.addOutlet(name, "undoButton", &T::undoButton);
    registry.addOutlet(name, "redoButton", &T::redoButton);
    registry.addOutlet(name, "browserButton", &T::browserButton);
    registry.addOutlet(name, "newDocumentButton", &T::newDocumentButton);
    registry.addOutlet(name, "scrollView", &T::scrollView);

    const std::pair<const char*, void (*)(T&, Control*)> plainActions[] = {
        {"hitRec", &plain<&T::hitRec>},       {"hitPlay", &plain<&T::hitPlay>},
        {"hitRewind", &plain<&T::hitRewind>}, {"hitMetro", &plain<&T::hitMetro>},
        {"hitBpm", &plain<&T::hitBpm>},       {"hitNavigator", &plain<&T::hitNavigator>},
        {"hitGrid", &plain<&T::hitGrid>},     {"hitUndo", &plain<&T::hitUndo>},
        {"hitRedo", &plain<&T::hitRedo>},     {"hitNewDocument", &plain<&T::hitNewDocument>},
    };
    // The init-capture copies the function pointer into the lambda, so the stored action does not
    // depend on the local table, which is gone once this method returns.
    for (const auto& [selector, call] : plainActions)
        registry.addAction(name, selector, [call = call](Platform::UI::Responder& target, Control* sender) {
            // A responder of another class makes the cast null and the action does nothing.
            if (auto* bar = dynamic_cast<T*>(&target))
                call(*bar, sender);
        });
    // The trailing colon marks an action that takes its sender, as in Objective-C selectors;
    // hitBrowser() needs it to place the browser.
    registry.addAction<T>(name, "hitBrowser:", &T::hitBrowser);
}
