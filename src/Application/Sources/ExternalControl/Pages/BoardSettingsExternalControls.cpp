#include "Application/Sources/ExternalControl/Pages/BoardSettingsExternalControls.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsRangeFader.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;
using Self = BoardSettingsExternalControls;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

constexpr int kFirstInputTag = 1;
constexpr float kButtonHeight = 36;
constexpr float kFaderHeight = 120;

// The input a button or fader speaks for.
int inputOf(const Control* sender) { return sender && sender->tag() == kFirstInputTag ? 0 : 1; }

std::shared_ptr<Button> choice(const char* title, int tag)
{
    auto button = Button::make();
    button->setTitle(title);
    button->setTitleColor(Color::white(0.58f));
    button->setTitleColor(Color::white(1), kStateSelected);
    button->setTitleFont(Font::boldSystem(13));
    button->setTag(tag);
    return button;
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
}

Self::BoardSettingsExternalControls()
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    const auto page = view();
    page->setBackgroundColor(Color::white(0));
    const auto self = shared_from_this();
    for (int input = 0; input < kInputCount; ++input) {
        const int tag = kFirstInputTag + input;
        Column& c = columns_[static_cast<std::size_t>(input)];
        c.title = Label::make({}, "EXT. " + std::to_string(input + 1));
        c.title->setFont(Font::boldSystem(14));
        c.title->setTextColor(Color::white(1));
        c.title->setBackgroundColor(Color::clear());
        c.switchType = choice("Switch", tag);
        c.pedalType = choice("Pedal", tag);
        c.latchMode = choice("Latch", tag);
        c.momentaryMode = choice("Momentary", tag);
        c.minimum = BoardSettingsRangeFader::make();
        c.maximum = BoardSettingsRangeFader::make();
        c.minimum->setTag(tag);
        c.maximum->setTag(tag);
        c.switchType->addTarget(self, "switchTypePressed", kTouchUpInside);
        c.pedalType->addTarget(self, "pedalTypePressed", kTouchUpInside);
        c.latchMode->addTarget(self, "latchModePressed", kTouchUpInside);
        c.momentaryMode->addTarget(self, "momentaryModePressed", kTouchUpInside);
        c.minimum->addTarget(self, "minimumChanged", kValueChanged);
        c.maximum->addTarget(self, "maximumChanged", kValueChanged);
        for (const View::Ptr& part : std::initializer_list<View::Ptr>{c.title, c.switchType, c.pedalType, c.latchMode,
                                                                      c.momentaryMode, c.minimum, c.maximum})
            page->addSubview(part);
    }
}

void Self::viewWillAppear(bool /*animated*/)
{
    layOut();
    for (int input = 0; input < kInputCount; ++input)
        showInput(input);
}

// Placed at each showing: the page takes its size only once it is shown.
void Self::layOut()
{
    const float half = view()->bounds().width() / 2;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        const float x = half * static_cast<float>(i) + 10;
        const float w = half - 20;
        c.title->setFrame({x, 10, w, kButtonHeight});
        c.switchType->setFrame({x, 50, w / 2, kButtonHeight});
        c.pedalType->setFrame({x + w / 2, 50, w / 2, kButtonHeight});
        c.latchMode->setFrame({x, 90, w / 2, kButtonHeight});
        c.momentaryMode->setFrame({x + w / 2, 90, w / 2, kButtonHeight});
        c.minimum->setFrame({x, 140, w / 2 - 5, kFaderHeight});
        c.maximum->setFrame({x + w / 2 + 5, 140, w / 2 - 5, kFaderHeight});
    }
}

void Self::showInput(int input)
{
    const StompdeckEngine& engine = board();
    const Column& c = column(input);
    const bool pedal = engine.getExtPedalType(input);
    const bool momentary = engine.getExtPedalMode(input);
    c.switchType->setSelected(!pedal);
    c.pedalType->setSelected(pedal);
    c.latchMode->setSelected(!momentary);
    c.momentaryMode->setSelected(momentary);
    for (const auto& mode : {c.latchMode, c.momentaryMode}) {
        mode->setAlpha(pedal ? kDisabledAlpha : 1.0f);
        mode->setUserInteractionEnabled(!pedal);
    }
    c.minimum->setPercent(engine.getExtPedalMinOutputValue(input));
    c.maximum->setPercent(engine.getExtPedalMaxOutputValue(input));
}

void Self::switchTypePressed(Control* sender)
{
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
    board().setExtPedalMinOutputValue(inputOf(sender), column(inputOf(sender)).minimum->percent());
}

void Self::maximumChanged(Control* sender)
{
    board().setExtPedalMaxOutputValue(inputOf(sender), column(inputOf(sender)).maximum->percent());
}
