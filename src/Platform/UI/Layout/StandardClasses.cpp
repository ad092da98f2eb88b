/*
 * Fills a ClassRegistry with the names a layout may use, the parent of each and some methods an
 * action may call by selector. The parents form the family tree that isKindOf questions are asked
 * about. The layout loader's start-up code runs this on the shared registry. Web views come from a
 * factory function rather than a type, so the name follows whatever WebView::make returns.
 */
#include "Platform/UI/Layout/StandardClasses.h"

#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Modals/ModalPanel.h"
#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Navigation/Toolbar.h"
#include "Platform/UI/Services/WebView.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextView.h"

#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ProgressView.h"
#include "Platform/UI/Views/Slider.h"
#include "Platform/UI/Views/ViewController.h"

namespace Platform::UI {

// Apart from Responder, which isn't registered here, a parent comes ahead of its children and a
// class ahead of its actions; new lines should keep to that.
void registerStandardClasses(ClassRegistry& registry)
{
    registry.addClass<View>("View", "Responder");
    registry.addClass<Control>("Control", "View");
    registry.addClass<Button>("Button", "Control");
    registry.addClass<Label>("Label", "View");
    registry.addClass<ImageView>("ImageView", "View");
    registry.addClass<ActivityIndicator>("ActivityIndicator", "View");
    registry.addClass<ScrollView>("ScrollView", "View");
    registry.addClass<Slider>("Slider", "Control");
    registry.addClass<ProgressView>("ProgressView", "View");
    registry.addClass<TextField>("TextField", "Control");
    registry.addClass<TextView>("TextView", "ScrollView");
    registry.addClass<PickerView>("PickerView", "View");
    registry.addClass<TableView>("TableView", "ScrollView");
    registry.addClass<TableViewCell>("TableViewCell", "View");
    registry.addClass<ViewController>("ViewController", "Responder");
    // These are defined by name and parent alone, with no type or factory, unlike the addClass
    // entries. The alert and sheet constructors need titles and a cancel index, which a bare class
    // name can't supply.
    registry.defineClass("ModalPanel", "View");
    registry.defineClass("AlertView", "ModalPanel");
    registry.defineClass("ActionSheet", "ModalPanel");
    registry.addAction<ModalPanel>("ModalPanel", "buttonPressed:", &ModalPanel::buttonPressed);
    registry.defineClass("NavigationBar", "View");
    registry.addAction<NavigationBar>("NavigationBar", "barButtonPressed:", &NavigationBar::barButtonPressed);
    registry.addClass<Toolbar>("Toolbar", "View");
    registry.addAction<Toolbar>("Toolbar", "itemPressed:", &Toolbar::itemPressed);
    // The kind of web view the program installed.
    registry.addClass("WebView", "View", [] { return std::static_pointer_cast<Responder>(WebView::make()); });
}

} // namespace Platform::UI
