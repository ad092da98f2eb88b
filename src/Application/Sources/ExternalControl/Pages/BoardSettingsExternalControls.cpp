/*
 * Shows the board's two external inputs and writes each edit straight to the Stompdeck engine,
 * which holds the values; the page itself keeps only views. The outlets from registerClass fill
 * the columns, viewDidLoad adds the faders and wires the actions, and viewWillAppear reads the
 * engine into both columns. A button press sets the engine and then redraws its input through
 * showInput, while a fader only writes, since it already shows its own value. The sender's tag
 * carries the input through all of this.
 */
#include "Application/Sources/ExternalControl/Pages/BoardSettingsExternalControls.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsRangeFader.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/SlotOutlet.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;
using Self = BoardSettingsExternalControls;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

// viewDidLoad tags input 0 with 1 and input 1 with 2. inputOf tests for the first tag alone, so a
// null sender also counts as input 1.
constexpr int kFirstInputTag = 1;
// The input a button or fader speaks for.
int inputOf(const Control* sender) { return sender && sender->tag() == kFirstInputTag ? 0 : 1; }

// The layout's name of an input's part: "switchType" of input 0 is "switchType1".
std::string outletName(const char* part, int input) { return part + std::to_string(input + 1); }

// Selected shows white, the other choice of its pair grey.
void styleChoice(Button& button, int tag)
{
    button.setTitleColor(Color::white(0.58f));
    button.setTitleColor(Color::white(1), kStateSelected);
    button.setTitleFont(Font::boldSystem(13));
    button.setTag(tag);
}

// A fader filling the frame the layout leaves for it.
std::shared_ptr<BoardSettingsRangeFader> faderIn(View& holder, int tag)
{
    auto fader = BoardSettingsRangeFader::make();
    fader->setFrame(holder.bounds());
    fader->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    fader->setTag(tag);
    holder.addSubview(fader);
    return fader;
}

} // namespace

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "switchTypePressed", &Self::switchTypePressed);
    registry.addAction(kClassName, "pedalTypePressed", &Self::pedalTypePressed);
    registry.addAction(kClassName, "latchModePressed", &Self::latchModePressed);
    registry.addAction(kClassName, "momentaryModePressed", &Self::momentaryModePressed);
    registry.addAction(kClassName, "minimumChanged", &Self::minimumChanged);
    registry.addAction(kClassName, "maximumChanged", &Self::maximumChanged);
    // The slot is a pointer to a member of Column, so one lambda serves labels, buttons and views
    // alike. "latchMode" for input 1 registers as "latchMode2" and fills columns_[1].latchMode.
    const auto addPart = [&registry](const char* part, int input, auto Column::*slot) {
        addSlotPartOutlet(registry, kClassName, outletName(part, input), &Self::columns_,
                          static_cast<std::size_t>(input), slot);
    };
    for (int input = 0; input < kInputCount; ++input) {
        addPart("extTitle", input, &Column::title);
        addPart("switchType", input, &Column::switchType);
        addPart("pedalType", input, &Column::pedalType);
        addPart("latchMode", input, &Column::latchMode);
        addPart("momentaryMode", input, &Column::momentaryMode);
        // Just the frames are outlets; the faders inside them are made in viewDidLoad.
        addPart("minimumFrame", input, &Column::minimumFrame);
        addPart("maximumFrame", input, &Column::maximumFrame);
    }
}

Self::BoardSettingsExternalControls() : ViewController(kClassName)
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    // Needs the page to be owned by a shared_ptr already, so this wiring cannot move into the
    // constructor.
    const auto self = shared_from_this();
    for (int input = 0; input < kInputCount; ++input) {
        const int tag = kFirstInputTag + input;
        Column& c = columns_[static_cast<std::size_t>(input)];
        for (const auto& choice : {c.switchType, c.pedalType, c.latchMode, c.momentaryMode})
            styleChoice(*choice, tag);
        // The frames are dereferenced unchecked, as are the buttons above: the layout must have
        // filled these outlets by now.
        c.minimum = faderIn(*c.minimumFrame, tag);
        c.maximum = faderIn(*c.maximumFrame, tag);
        c.switchType->addTarget(self, "switchTypePressed", kTouchUpInside);
        c.pedalType->addTarget(self, "pedalTypePressed", kTouchUpInside);
        c.latchMode->addTarget(self, "latchModePressed", kTouchUpInside);
        c.momentaryMode->addTarget(self, "momentaryModePressed", kTouchUpInside);
        c.minimum->addTarget(self, "minimumChanged", kValueChanged);
        c.maximum->addTarget(self, "maximumChanged", kValueChanged);
    }
}

void Self::viewWillAppear(bool /*animated*/)
{
    // Read anew at each appearance, so values changed in the engine while the page was away show
    // up.
    for (int input = 0; input < kInputCount; ++input)
        showInput(input);
}

void Self::showInput(int input)
{
    const StompdeckEngine& engine = board();
    const Column& c = column(input);
    // The engine's flags are plain booleans: type true is a pedal, false a switch; mode true is
    // momentary, false latch.
    const bool pedal = engine.getExtPedalType(input);
    const bool momentary = engine.getExtPedalMode(input);
    c.switchType->setSelected(!pedal);
    c.pedalType->setSelected(pedal);
    c.latchMode->setSelected(!momentary);
    c.momentaryMode->setSelected(momentary);
    // For a pedal the mode buttons still show the stored mode, only dimmed to 0.4 and dead to
    // touches. Both properties are set in either case, so going back to a switch restores them.
    for (const auto& mode : {c.latchMode, c.momentaryMode}) {
        mode->setAlpha(pedal ? kDisabledAlpha : 1.0f);
        mode->setUserInteractionEnabled(!pedal);
    }
    // setPercent sends no value-changed, so filling the faders does not write back to the engine.
    c.minimum->setPercent(engine.getExtPedalMinOutputValue(input));
    c.maximum->setPercent(engine.getExtPedalMaxOutputValue(input));
}

void Self::switchTypePressed(Control* sender)
{
    // The engine is set first because showInput reads the type back from it.
    board().setExtPedalType(inputOf(sender), false);
    showInput(inputOf(sender));
}

void Self::pedalTypePressed(Control* sender)
{
    board().setExtPedalType(inputOf(sender), true);
    showInput(inputOf(sender));
}

void Self::latchModePressed(Control* sender)
{
    // The type is left alone; the redraw swaps which button of the mode pair is selected.
    board().setExtPedalMode(inputOf(sender), false);
    showInput(inputOf(sender));
}

void Self::momentaryModePressed(Control* sender)
{
    board().setExtPedalMode(inputOf(sender), true);
    showInput(inputOf(sender));
}

void Self::minimumChanged(Control* sender)
{
    // The sender only tells the input; the value comes from that column's fader. It is not
    // compared with the maximum, and no redraw is needed.
    board().setExtPedalMinOutputValue(inputOf(sender), column(inputOf(sender)).minimum->percent());
}

void Self::maximumChanged(Control* sender)
{
    board().setExtPedalMaxOutputValue(inputOf(sender), column(inputOf(sender)).maximum->percent());
}
