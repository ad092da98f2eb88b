/*
 * Gives the shared class registry the external-control pages and list elements, so that a layout
 * can refer to them by name. The work sits in the initialiser of a function-local static: the
 * first call runs it, and later calls find the static set and return at once. Page constructors
 * call the function, so the names are known before a page's layout is loaded.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"

#include "Application/Sources/ExternalControl/Pages/BoardControlsViewController.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsBacklit.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsExternalControls.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsGlobalControls.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsPedalsCalibration.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsViewController.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDCalibrationViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDISettings.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDIViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlStompdeckViewController.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDBluetoothDevicesViewController.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDBoardViewController.h"
#include "Application/Sources/ExternalControl/Pages/MIDIReceivePickerViewController.h"
#include "Application/Sources/ExternalControl/Pages/MidiAssociationsBrowserElem.h"
#include "Application/Sources/ExternalControl/Pages/MidiLiveAssociation.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

void registerExternalControlClasses()
{
    // C++ runs this initialiser once even when several threads arrive together; the late ones
    // wait. Code reached from the lambda must not call registerExternalControlClasses() again,
    // because re-entering a static's initialiser is undefined behaviour. A registerClass()
    // therefore must not construct a page whose constructor calls it.
    static const bool registered = [] {
        auto& registry = Platform::UI::ClassRegistry::shared();
        // The settings pages' layouts hold the widgets' switches and step sliders.
        registerWidgetClasses(registry);
        // A class that a layout names needs its line in this list.
        ExternalControlMIDIViewController::registerClass(registry);
        MidiAssociationsBrowserElem::registerClass(registry);
        ExternalControlMIDISettings::registerClass(registry);
        MIDIReceivePickerViewController::registerClass(registry);
        MidiLiveAssociation::registerClass(registry);
        ExternalControlStompdeckViewController::registerClass(registry);
        BoardControlsViewController::registerClass(registry);
        KelvoSDBoardViewController::registerClass(registry);
        KelvoSDBluetoothDevicesViewController::registerClass(registry);
        BoardSettingsViewController::registerClass(registry);
        BoardSettingsBacklit::registerClass(registry);
        BoardSettingsGlobalControls::registerClass(registry);
        BoardSettingsExternalControls::registerClass(registry);
        BoardSettingsPedalsCalibration::registerClass(registry);
        KelvoSDCalibrationViewController::registerClass(registry);
        // The value carries no result; it only gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}
