/*
 * Drives the stomps whose time or rate can follow the song tempo, from one table that gives each
 * class its sync parameter, its two knobs and its kind of lever. A panel finds its row by
 * className(), and each step that needs the row is passed over when there is none. Loading dresses
 * the knobs and builds the button list. After that, a refresh, a touch or a MIDI change of the
 * sync parameter ends in adjustKnobsVisible(), which reads the sync switch and shows one of the
 * two knobs.
 */
#include "Application/Sources/Stomps/StompTempoSyncPanel.h"

#include "Application/Sources/Catalogue/Rows/BossDD3Rows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaDelayRows.h"
#include "Application/Sources/Catalogue/Rows/BrekkaTremoloRows.h"
#include "Application/Sources/Catalogue/Rows/DelayRows.h"
#include "Application/Sources/Catalogue/Rows/FlangerRows.h"
#include "Application/Sources/Catalogue/Rows/PhaserRows.h"
#include "Application/Sources/Catalogue/Rows/TapeEchoRows.h"
#include "Application/Sources/Contracts/IRigControls.h"

#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <utility>

namespace TempoSync {

const std::vector<Member>& members()
{
    // The columns follow Member: class name, sync row, free knob, division knob, lever, small dial
    // tags. StompTapeEcho, for example, swaps knob 1 for knob 5 and has its lever on the left when
    // on.
    static const std::vector<Member> table = {
        {"StompDelay", DelayRows::kBpmSync, 1, 3, Lever::None, {}},
        {"StompFlanger", FlangerRows::kBpmSync, 2, 4, Lever::None, {}},
        {"StompPhaser", PhaserRows::kBpmSync, 0, 1, Lever::None, {}},
        {"CorvaneStompDelay", BossDD3Rows::kBpmSync, 1, 3, Lever::None, {}},
        {"StompTapeEcho", TapeEchoRows::kBpmSync, 1, 5, Lever::LeftWhenOn, {}},
        {"StompEchoJaunt", BrekkaDelayRows::kJauntBpmSync, 1, 3, Lever::RightWhenOn, {2, 3}},
        {"StompTheRattler", BrekkaTremoloRows::kRattlerBpmSync, 1, 3, Lever::RightWhenOn, {2}},
    };
    return table;
}

} // namespace TempoSync

namespace {

// Must equal the number of rows in members(). A larger count would index past the end of the
// table, a smaller one would leave the last rows unregistered.
constexpr std::size_t kMembers = 7;

// Each index makes a distinct type, so the registry can create a separate class for each row
// without a handwritten subclass. The name it returns is the same one that member() later searches
// for.
template <std::size_t Index>
class TempoSyncMemberPanel final : public StompTempoSyncPanel {
public:
    std::string className() const override { return TempoSync::members()[Index].className; }
};

template <std::size_t... Index>
void registerMembers(Platform::UI::ClassRegistry& registry, std::index_sequence<Index...>)
{
    (registry.addClass<TempoSyncMemberPanel<Index>>(TempoSync::members()[Index].className, "StompTempoSyncPanel"), ...);
}

} // namespace

void StompTempoSyncPanel::registerClasses(Platform::UI::ClassRegistry& registry)
{
    registry.defineClass("StompTempoSyncPanel", "StompPanel");
    registry.addOutlet("StompTempoSyncPanel", "bpmSyncSwitch", &StompTempoSyncPanel::bpmSyncSwitch_);
    // The base class and its outlet are defined before the members that name it as their parent.
    registerMembers(registry, std::make_index_sequence<kMembers>{});
}

const TempoSync::Member* StompTempoSyncPanel::member() const
{
    // Compares className() as a string with the C string of the row, so the text has to match
    // exactly. The returned pointer stays valid because the table is static and constant.
    for (const auto& m : TempoSync::members())
        if (className() == m.className)
            return &m;
    return nullptr;
}

std::shared_ptr<UXButton> StompTempoSyncPanel::syncSwitch() const
{
    if (bpmSyncSwitch_)
        return bpmSyncSwitch_;
    // A layout without the slide switch falls back on the control bound to the sync parameter. The
    // result is null if the class has no row, so callers check it.
    const auto* m = member();
    return m ? controlForParameter(m->syncParameter, true) : nullptr;
}

void StompTempoSyncPanel::stepDivisionKnob()
{
    const auto* m = member();
    if (!m)
        return;
    // Only a UXKnobTrigger can step. The film is placed again after the count is set, because the
    // count changes where the current value lands.
    if (auto* division = dynamic_cast<UXKnobTrigger*>(knob(m->divisionKnob).get())) {
        division->setTriggerValuesCount(kDivisions);
        division->displaceFilmForCurrentValue();
    } else {
        logMissingOutlet("knob" + std::to_string(m->divisionKnob) + " that steps through the divisions");
    }
}

void StompTempoSyncPanel::loadKnobs()
{
    StompPanel::loadKnobs();
    const auto* m = member();
    // The small dials are picked by control tag, not by outlet number: StompEchoJaunt gives the
    // small film to the knobs tagged 2 and 3, and StompDelay, with an empty list, skips the block.
    if (m && !m->smallDialTags.empty()) {
        const auto small = UXSharedMappedImages::shared().mappedFromSample("WeeDreadDialSmallFirst.png",
                                                                           "WeeDreadDialSmallFilmStrip_hv.png", false);
        for (const auto& k : knobs())
            if (std::find(m->smallDialTags.begin(), m->smallDialTags.end(), k->tag()) != m->smallDialTags.end())
                k->setUseMappedImagesMatrix(small);
        // A new film does not by itself stand at the knob's value, so the knobs are placed again
        // once the films are assigned.
        for (const auto& k : knobs())
            k->displaceFilmForCurrentValue();
    }
    stepDivisionKnob();
}

void StompTempoSyncPanel::loadButtons()
{
    const auto* m = member();
    // Without a lever there is no thumb to align, so the base class builds the buttons.
    if (!m || m->lever == TempoSync::Lever::None) {
        StompPanel::loadButtons();
        return;
    }
    if (!bpmSyncSwitch_ || !onOffSwitch()) {
        logMissingOutlet("bpmSyncSwitch");
        StompPanel::loadButtons();
        return;
    }
    using Platform::UI::HorizontalAlignment;
    const bool leftWhenOn = m->lever == TempoSync::Lever::LeftWhenOn;
    // The alignment rules have to be in place before the value is set again below, since it is
    // that call which applies them.
    bpmSyncSwitch_->setToggleHorizontalOnSet(true);
    bpmSyncSwitch_->setHorizontalOn(leftWhenOn ? HorizontalAlignment::Left : HorizontalAlignment::Right);
    bpmSyncSwitch_->setHorizontalOff(leftWhenOn ? HorizontalAlignment::Right : HorizontalAlignment::Left);
    bpmSyncSwitch_->setValue(bpmSyncSwitch_->value()); // the thumb stands at its end from the load on
    std::vector<std::shared_ptr<UXButton>> list = {onOffSwitch(), bpmSyncSwitch_};
    // The list stops at the first empty outlet, so a switch placed after a gap would not be
    // included. Outlets are taken from number 1 on, behind the two switches already listed.
    for (int i = 1; i < kSwitchOutlets && switchOutlet(i); ++i)
        list.push_back(switchOutlet(i));
    // The connections are made after the new list is stored, so that they cover the slide switch
    // too.
    setButtons(std::move(list));
    setupButtonsConnections();
}

void StompTempoSyncPanel::adjustKnobsVisible()
{
    const auto* m = member();
    const auto sync = syncSwitch();
    if (!m || !sync) {
        logMissingOutlet("sync switch");
        return;
    }
    // Both knobs must exist before either is hidden; otherwise a layout lacking one of them could
    // end up showing neither.
    const auto free = knob(m->freeKnob), division = knob(m->divisionKnob);
    if (!free || !division) {
        logMissingOutlet("free or division knob");
        return;
    }
    // For StompDelay a sync value of 1 hides knob 1, shows knob 3 and moves the focus to knob 3; a
    // value of 0 does the reverse.
    const bool synced = sync->value() != 0;
    free->setHidden(synced);
    division->setHidden(!synced);
    if (auto owner = unit())
        owner->focusedChangeToControl(synced ? division : free);
}

void StompTempoSyncPanel::engineValuesToControls()
{
    StompPanel::engineValuesToControls();
    const auto* m = member();
    auto& engine = IRigControls::shared();
    // A panel without a unit reads section 0.
    const int s = unit() ? unit()->engineSection() : 0;
    if (const auto sync = syncSwitch(); m && sync)
        sync->setValue(engine.rowPosition({s, m->syncParameter}));
    // This lever kind also selects a row belonging to the tape echo. Another table entry with
    // LeftWhenOn would read its division from that same row.
    if (m && m->lever == TempoSync::Lever::LeftWhenOn) {
        if (const auto& division = knob(m->divisionKnob))
            division->setValue(engine.rowPosition({s, TapeEchoRows::kDivisions}));
    }
    // Comes last because it decides from the switch value that was set above.
    adjustKnobsVisible();
}

void StompTempoSyncPanel::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPanel::onButton(control);
    const auto* m = member();
    if (m && control && control->tag() == m->syncParameter)
        adjustKnobsVisible();
}

void StompTempoSyncPanel::onMidiGuiParameterChanged(int parameter)
{
    StompPanel::onMidiGuiParameterChanged(parameter);
    const auto* m = member();
    if (m && parameter == m->syncParameter)
        adjustKnobsVisible();
}

void StompTempoSyncPanel::releaseOutlets()
{
    StompPanel::releaseOutlets();
    bpmSyncSwitch_.reset();
}
