/*
 * Keeps three things in step: the large level, the linked panel control and the engine's row for
 * that control. Linking a control copies its value to the level, and moving the level writes to
 * the control and then to the engine. The text is fetched from the engine afterwards. On a 4 inch
 * display the level from the layout is swapped for a taller one once the view has loaded.
 */
#include "Application/Sources/Units/UnitLevelViewController.h"

#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;

UnitLevelViewController::UnitLevelViewController() { RigScreens::ensureClassesRegistered(); }

void UnitLevelViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<UnitLevelViewController>("UnitLevelViewController", "ViewController");
    registry.addOutlet("UnitLevelViewController", "background", &UnitLevelViewController::background_);
    registry.addOutlet("UnitLevelViewController", "level", &UnitLevelViewController::level_);
    registry.addOutlet("UnitLevelViewController", "display", &UnitLevelViewController::display_);
    registry.addOutlet("UnitLevelViewController", "bypass", &UnitLevelViewController::bypass_);
    registry.addAction("UnitLevelViewController", "levelTouched", &UnitLevelViewController::levelTouched);
    registry.addAction("UnitLevelViewController", "switchTouched", &UnitLevelViewController::switchTouched);
}

// Passing this strip as the owner lets the loader fill the outlets and actions registered under
// the names above.
void UnitLevelViewController::loadView() { setView(LayoutLoader::shared().load(kLayoutName, *this).root); }

void UnitLevelViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const auto unit = unit_.lock();
    // Without a unit the display size can't be asked for, so the layout's own level stays; the
    // unit must be set before the view loads.
    if (!unit || !unit->product().is4InchDisplay() || !level_)
        return;
    // The taller screen gets a taller level over its own unlit picture.
    Rect frame = level_->frame();
    // With 10 and 88, a level at y 20 and 200 high would move to y 30 and become 288 high.
    frame.origin.y += kLevelLowerOn4Inch;
    frame.size.height += kTallerOn4Inch;
    auto taller = std::make_shared<UXLevel>();
    taller->setFrame(frame);
    taller->setImage(RigScreens::imageNamed("LevelMeterFull4Inch.png"), kStateNormal);
    taller->setImage(RigScreens::imageNamed("LevelMeterFull4InchFilm.png"), kStateHighlighted);
    // This level does not come from the layout, so its action has to be connected by hand, and its
    // awakeFromLayout called too.
    taller->addTarget(shared_from_this(), "levelTouched", kValueChanged);
    taller->awakeFromLayout();
    if (auto parent = level_->superview()) {
        level_->removeFromSuperview();
        parent->addSubview(taller);
    }
    level_ = taller;
    if (background_) {
        background_->setImage(RigScreens::imageNamed("LevelMeterOff4Inch.png"));
        // The same frame as the level, so the unlit picture lines up with the lit one.
        background_->setFrame(frame);
    }
    if (display_) {
        Rect shown = display_->frame();
        shown.origin.y += kDisplayLowerOn4Inch;
        display_->setFrame(shown);
    }
    Rect whole = view()->frame();
    whole.size.height += kTallerOn4Inch;
    view()->setFrame(whole);
}

void UnitLevelViewController::setLink(const std::shared_ptr<UXButton>& control)
{
    // A null control clears the link; the level and the text then stay as they were, since
    // updateDisplay returns early without a link.
    link_ = control;
    if (control && level_)
        level_->setValue(control->value());
    updateDisplay();
}

void UnitLevelViewController::levelTouched(Control*)
{
    const auto control = link();
    const auto unit = unit_.lock();
    if (!control || !unit || !level_)
        return;
    control->setValue(level_->value());
    // The engine gets the value read back from the control, so the two agree even if the control
    // adjusts what it is given. The text is refreshed after this write because it is read from the
    // engine.
    IRigControls::shared().setRow({unit->engineSection(), control->tag()}, control->value());
    updateDisplay();
}

void UnitLevelViewController::switchTouched(Control*)
{
    // The unit decides what a bypass touch means; a stomp slot reads the switch's value back from
    // this strip.
    if (auto unit = unit_.lock())
        unit->bypassTouched();
}

void UnitLevelViewController::updateDisplay()
{
    const auto control = link();
    const auto unit = unit_.lock();
    if (!control || !unit || !display_)
        return;
    const std::string text = IRigControls::shared().rowDisplay({unit->engineSection(), control->tag()});
    // A long value is set smaller, down to a size still read at arm's length, rather than
    // spilling out of the strip over the panel.
    if (!layoutFont_)
        layoutFont_ = display_->font();
    // Each update starts again from the layout's font, so a short value returns to full size after
    // a long one.
    Font font = *layoutFont_;
    const float room = display_->bounds().width();
    // Shrinks in half steps until the text fits: from 10 it tries 9.5, 9, 8.5 and 8, then stops,
    // and text still too wide at 8 is set anyway.
    for (float size = font.size(); size > kSmallestValueSize && font.widthOf(text) > room; size -= 0.5f)
        font = Font::named(font.name(), size - 0.5f);
    display_->setFont(font);
    display_->setText(text);
}
