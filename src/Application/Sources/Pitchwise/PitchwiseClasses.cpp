/*
 * Registers the tuner's screens and its trace view by name, so that layouts can create them, fill
 * their outlets and call their actions. The classes are added first with the name of their base,
 * then the outlets and actions are attached screen by screen under the same class name. The
 * strings are the contract with the layouts: the compiler checks the members but not the names, so
 * a renamed string has to change on both sides.
 */
#include "Application/Sources/Pitchwise/PitchwiseLiveViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseSettingsViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseStudioViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "Platform/UI/Views/ClassRegistry.h"

void PitchwiseViewController::registerClasses(Platform::UI::ClassRegistry& registry)
{
    // SeismographView gets no outlets or actions of its own; the studio screen reaches it through
    // its seismographView outlet.
    registry.addClass<SeismographView>("SeismographView", "View");
    registry.addClass<PitchwiseViewController>("PitchwiseViewController", "ViewController");
    registry.addClass<PitchwiseLiveViewController>("PitchwiseLiveViewController", "ViewController");
    registry.addClass<PitchwiseStudioViewController>("PitchwiseStudioViewController", "ViewController");
    registry.addClass<PitchwiseSettingsViewController>("PitchwiseSettingsViewController", "ViewController");

    using Container = PitchwiseViewController;
    // Repeats the name given to addClass above; the two must stay equal for the outlets to land on
    // that class.
    const std::string container = "PitchwiseViewController";
    registry.addOutlet(container, "footerView", &Container::footerView);
    registry.addOutlet(container, "liveButton", &Container::liveButton);
    registry.addOutlet(container, "studioButton", &Container::studioButton);
    registry.addOutlet(container, "settingsButton", &Container::settingsButton);
    // The colon is part of the action's name, so "livePressed" without it would be a different
    // string.
    registry.addAction(container, "livePressed:", &Container::livePressed);
    registry.addAction(container, "studioPressed:", &Container::studioPressed);
    registry.addAction(container, "settingsPressed:", &Container::settingsPressed);
    registry.addAction(container, "closePressed:", &Container::closePressed);

    using Live = PitchwiseLiveViewController;
    // Also the text that the controller's className() returns.
    const std::string live = "PitchwiseLiveViewController";
    registry.addOutlet(live, "backgroundImage", &Live::backgroundImage);
    registry.addOutlet(live, "middleLine", &Live::middleLine);
    registry.addOutlet(live, "onButton", &Live::onButton);
    registry.addOutlet(live, "muteButton", &Live::muteButton);
    registry.addOutlet(live, "leftValueWing", &Live::leftValueWing);
    registry.addOutlet(live, "rightValueWing", &Live::rightValueWing);
    registry.addOutlet(live, "noteLabel", &Live::noteLabel);
    registry.addOutlet(live, "currentSettingsLabel", &Live::currentSettingsLabel);
    // Each handler works on the button outlet of its pair, onButton or muteButton, and returns at
    // once when that outlet is missing.
    registry.addAction(live, "onPressed:", &Live::onPressed);
    registry.addAction(live, "mutePressed:", &Live::mutePressed);

    using Studio = PitchwiseStudioViewController;
    const std::string studio = "PitchwiseStudioViewController";
    registry.addOutlet(studio, "backgroundImage", &Studio::backgroundImage);
    registry.addOutlet(studio, "glassImage", &Studio::glassImage);
    registry.addOutlet(studio, "onButton", &Studio::onButton);
    registry.addOutlet(studio, "muteButton", &Studio::muteButton);
    registry.addOutlet(studio, "seismographView", &Studio::seismographView);
    registry.addOutlet(studio, "freqLabel", &Studio::freqLabel);
    registry.addOutlet(studio, "noteLabel", &Studio::noteLabel);
    registry.addOutlet(studio, "noteMiniLabel", &Studio::noteMiniLabel);
    registry.addOutlet(studio, "centsLabel", &Studio::centsLabel);
    registry.addOutlet(studio, "currentSettingsLabel", &Studio::currentSettingsLabel);
    // Names shared with the live screen stay apart because they are registered under another
    // class.
    registry.addAction(studio, "onPressed:", &Studio::onPressed);
    registry.addAction(studio, "mutePressed:", &Studio::mutePressed);

    using Settings = PitchwiseSettingsViewController;
    const std::string settings = "PitchwiseSettingsViewController";
    registry.addOutlet(settings, "sensitivitySlider", &Settings::sensitivitySlider);
    // meterIn shows the input level, polled by a timer; volumeInMeter shows the sensitivity the
    // user has set.
    registry.addOutlet(settings, "meterIn", &Settings::meterIn);
    registry.addOutlet(settings, "volumeInMeter", &Settings::volumeInMeter);
    registry.addOutlet(settings, "volumeInLabel", &Settings::volumeInLabel);
    registry.addOutlet(settings, "temperamentLabel", &Settings::temperamentLabel);
    registry.addOutlet(settings, "rootKeyLabel", &Settings::rootKeyLabel);
    registry.addOutlet(settings, "transpositionLabel", &Settings::transpositionLabel);
    registry.addOutlet(settings, "systemInfoLabel", &Settings::systemInfoLabel);
    // No action is registered for the field: its edits reach the controller as the delegate set in
    // viewDidLoad.
    registry.addOutlet(settings, "referenceTextField", &Settings::referenceTextField);
    registry.addAction(settings, "temperamentPressed:", &Settings::temperamentPressed);
    registry.addAction(settings, "rootKeyPressed:", &Settings::rootKeyPressed);
    registry.addAction(settings, "transpositionPressed:", &Settings::transpositionPressed);
    registry.addAction(settings, "sensitivityTouched:", &Settings::sensitivityTouched);
    // No colon here, because the Cancel and Done bar buttons built in viewDidLoad name these two
    // without one; the strings must match letter for letter.
    registry.addAction(settings, "pickerCancelPressed", &Settings::pickerCancelPressed);
    registry.addAction(settings, "pickerDonePressed", &Settings::pickerDonePressed);
}
