/*
 * Fills one table row from the engine's association list, looked up by elementIndex, and turns a
 * touch into a selection. viewDidLoad() wires the button, while elementDidLoad() reads the
 * selection and the entry anew each time it runs. It sets or hides each label it has, so no text
 * of an earlier entry stays behind.
 */
#include "Application/Sources/ExternalControl/Pages/MidiAssociationsBrowserElem.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;

void MidiAssociationsBrowserElem::registerClass(ClassRegistry& registry)
{
    using Self = MidiAssociationsBrowserElem;
    registry.addClass<Self>(kClassName, "UXCustomTableElementViewController");
    registry.addOutlet(kClassName, "label1", &Self::label1);
    registry.addOutlet(kClassName, "label2", &Self::label2);
    registry.addOutlet(kClassName, "label3", &Self::label3);
    registry.addOutlet(kClassName, "label4", &Self::label4);
    registry.addOutlet(kClassName, "backForSelected", &Self::backForSelected);
    registry.addOutlet(kClassName, "selectButton", &Self::selectButton);
    registry.addAction(kClassName, "doSelect:", &Self::doSelect);
}

void MidiAssociationsBrowserElem::viewDidLoad()
{
    if (selectButton)
        selectButton->addTarget(shared_from_this(), "doSelect:", kTouchUpInside);
}

void MidiAssociationsBrowserElem::elementDidLoad()
{
    // Loads the outlets before they are tested below; otherwise a first call could find them null
    // and skip them.
    view();
    const bool selected = isSelected();
    for (const auto& label : {label1, label2, label3, label4})
        if (label)
            label->setTextColor(selected ? Color::white(0) : Color::white(1));
    if (backForSelected)
        backForSelected->setHidden(!selected);

    const auto& control = IExternalControl::shared();
    // These are filled by the lookup; the name and controller are shown only when it succeeds, and
    // the command is not shown at all.
    std::string name;
    int controller = 0, command = 0;
    // A row the list no longer has shows nothing rather than an old entry.
    const bool found = control.midiAssociationGetEntry(elementIndex, name, controller, command);
    if (label1)
        label1->setText(found ? control.midiFormattedName(name) : std::string());
    if (label2)
        label2->setHidden(true);
    if (label3)
        label3->setHidden(true);
    if (label4)
        label4->setText(found ? "CC " + std::to_string(controller) : std::string());
}

// Changes no colours itself: those follow isSelected() when elementDidLoad() runs.
void MidiAssociationsBrowserElem::doSelect(Control*) { selectCell(); }
