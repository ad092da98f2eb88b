/*
 * Builds the labelled plate that takes a unit's place and loads its default model through the
 * shared engine.
 */
#include "Application/Sources/MainScreen/Standins/RigUnitStandin.h"

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"
#include "Platform/UI/Views/Label.h"

using namespace Platform::UI;

void RigUnitStandin::loadView()
{
    auto plate = View::make(frame_);
    plate->setBackgroundColor(Color::rgba(0.16f, 0.16f, 0.18f));
    plate->setClipsToBounds(true);
    // Laid out in the plate's own coordinates, so its x is 0 wherever frame_ places the plate.
    auto name = Label::make({0, 8, frame_.width(), 20}, "Section " + std::to_string(section_));
    name->setTextColor(Color::white(0.7f));
    name->setTextAlignment(TextAlignment::Center);
    plate->addSubview(name);
    setView(plate);
}

void RigUnitStandin::selectDefaultStompAmp()
{
    record("selectDefaultStompAmp");
    // This leaves panelLoaded alone; engineValuesToControls sets it.
    IKelvoAppEngine::shared().selectInSection(section_, defaultModel_);
}
