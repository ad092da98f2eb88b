/*
 * Checks which target a message from a MIDI source or the foot controller reaches: a parameter, a
 * global control, a program change or a learn in progress. Each table case acts on a new
 * BindingFixture, and the delegate's whole record is compared, so a call too many or in the wrong
 * order fails as well. Render stands for the audio side, which fires parameters and global
 * controls, and Tick for the interface side, which reports learns, refreshes and program changes.
 */
#include "BindingFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A case renders and ticks for itself, because the cases differ in when they need it. The learn
// helpers of the fixture end by clearing the record, so `expected` leaves out the calls they
// caused.
struct RuleCase {
    const char* name;
    std::function<void(BindingFixture&)> act;
    std::vector<std::string> expected;
};

const RuleCase kRuleCases[] = {
    {"receive channel 16 takes any channel, and the next tick refreshes the control",
     [](BindingFixture& f) {
         // Learned on status 0xB0 and then played on 0xBB, another channel.
         f.LearnMidi(5, 2, 0, 7);
         f.Midi({{0xBB, 7, 100}});
         f.Step();
     },
     {"dsp 5 2 100", "changed 5 2"}},
    {"receive channel 3 ignores channel 4, for learn too",
     [](BindingFixture& f) {
         // The setting is compared with the low four bits of the status byte: 3 accepts 0xB3 and
         // ignores 0xB4. The value 16 lies outside 0 to 15 and so is free to mean any channel.
         f.binding.SetSettingChannel(3);
         f.binding.LearnModeOn({5, 2, 0, 0, 0});
         f.Midi({{0xB4, 7, 1}});
         f.Step();
         EXPECT_TRUE(f.binding.learnActive());
         f.Midi({{0xB3, 7, 1}});
         f.Step();
         f.Midi({{0xB4, 7, 50}, {0xB3, 7, 60}});
         f.Render();
     },
     {"learned", "automated 5 2", "dsp 5 2 60"}},
    {"the foot controller passes whatever channel its status byte carries",
     [](BindingFixture& f) {
         f.binding.SetSettingChannel(3);
         f.binding.AssociationsAddOrReplaceBoardEntry({1, 0, 0xB0, 1, 0});
         // 0xB5 does not fit receive channel 3, but packets of the foot controller are not
         // filtered by channel.
         f.Board({{0xB5, 1, 127}});
         f.Render();
     },
     {"dsp 1 0 127"}},
    {"a controller learned on channel 5 fires on channel 9 under receive channel 16",
     [](BindingFixture& f) {
         f.LearnMidi(6, 1, 5, 20);
         f.Midi({{0xB9, 20, 64}});
         f.Render();
     },
     {"dsp 6 1 64"}},
    {"a global control match fires the global control and no association",
     [](BindingFixture& f) {
         f.LearnMidi(5, 2, 0, 7);
         f.binding.SettingAssociationSetEntry(Vorn::kMidiSettingTuner, {0xB0, 0, 7}, false);
         f.Midi({{0xB0, 7, 127}});
         // A full step, so that a refresh of the association would show up too; neither "dsp 5 2
         // 127" nor "changed 5 2" may appear.
         f.Step();
     },
     {"setting 2 127"}},
    {"with the switch flag off switches A to D are inert and the inputs still act",
     [](BindingFixture& f) {
         // Control n drives parameter 0 of section n + 1, so controls 4 and 5, the inputs, show up
         // as sections 5 and 6.
         for (uint8_t control = 0; control < 6; ++control)
             f.binding.AssociationsAddOrReplaceBoardEntry({1 + control, 0, 0xB0, control, 0});
         f.binding.EnableAssociationsFromGUI(false);
         // Drops whatever calls the setup made, so that only the packet below is judged.
         f.delegate.Take();
         f.Board({{0xB0, 0, 127, 0xB0, 3, 127, 0xB0, 4, 127, 0xB0, 5, 127}});
         f.Render();
     },
     {"dsp 5 0 127", "dsp 6 0 127"}},
    {"a MIDI learn replaces the parameter's controller",
     [](BindingFixture& f) {
         f.LearnMidi(5, 2, 0, 7);
         f.LearnMidi(5, 2, 0, 8);
         EXPECT_EQ(f.binding.AssociationsEntriesCount(false), 1);
         // Controller 7 lost its parameter to controller 8, so the value 10 goes nowhere and only
         // 20 arrives.
         f.Midi({{0xB0, 7, 10}, {0xB0, 8, 20}});
         f.Render();
     },
     {"dsp 5 2 20"}},
    {"one MIDI controller may drive several parameters",
     [](BindingFixture& f) {
         f.LearnMidi(5, 2, 0, 7);
         f.LearnMidi(1, 4, 0, 7);
         f.Midi({{0xB0, 7, 10}});
         f.Render();
     },
     {"dsp 5 2 10", "dsp 1 4 10"}},
    {"a board learn of switch B for a second parameter displaces the first",
     [](BindingFixture& f) {
         f.LearnBoard(1, 0, 1);
         // Switch B still belongs to section 1 row 0 here. The learn takes it away, and the old
         // parameter is reported as automated and changed before the new one as automated.
         f.binding.LearnModeOn({2, 3, 0, 0, 0});
         f.Board({{0xB0, 1, 0}});
         f.Step();
         f.Board({{0xB0, 1, 127}});
         f.Render();
     },
     {"learned", "automated 1 0", "changed 1 0", "automated 2 3", "dsp 2 3 127"}},
    {"a global-control learn ignores the other source and stays armed",
     [](BindingFixture& f) {
         // The second argument asks for the foot controller, so the MIDI packet that follows does
         // not complete the learn.
         f.binding.SettingLearnModeOn(Vorn::kMidiSettingBankUp, true);
         f.Midi({{0xB0, 7, 1}});
         f.Step();
         EXPECT_TRUE(f.binding.SettingLearnActive());
         // This message only teaches the switch: its value 1 is not passed on, and the first
         // "setting 6" line comes from the 127 below.
         f.Board({{0xB0, 2, 1}});
         f.Step();
         f.Board({{0xB0, 2, 127}});
         f.Render();
     },
     {"learned", "setting 6 127"}},
    {"of two program changes between ticks only the second arrives",
     [](BindingFixture& f) {
         // Only one program change is held for the next tick, so 9 overwrites 5. The second step
         // shows that it is delivered once.
         f.Midi({{0xC0, 5}, {0xC0, 9}});
         f.Step();
         f.Step();
     },
     {"program 9"}},
    {"a program change during a learn is lost",
     [](BindingFixture& f) {
         f.binding.LearnModeOn({1, 1, 0, 0, 0});
         f.Midi({{0xC0, 5}});
         f.Render();
         f.binding.LearnModeCancel();
         // A learn for a global control swallows program 6 just as the parameter learn before it
         // swallowed program 5.
         f.binding.SettingLearnModeOn(0, false);
         f.Midi({{0xC0, 6}});
         f.Step();
     },
     {"automated 1 1"}},
    {"a learn result comes alone: the refresh and the program change wait a tick",
     [](BindingFixture& f) {
         f.LearnMidi(5, 2, 0, 7);
         f.Midi({{0xB0, 7, 40}});
         // Leaves a refresh of 5 2 waiting, because no tick follows yet. The next render finishes
         // the learn, and the step after it parses program 3. Its tick reports only the learn, and
         // the last tick delivers the refresh and the program.
         f.Render();
         f.binding.LearnModeOn({3, 1, 0, 0, 0});
         f.Midi({{0xB0, 9, 0}});
         f.Render();
         f.Midi({{0xC0, 3}});
         f.Step();
         f.Tick();
     },
     {"dsp 5 2 40", "learned", "automated 3 1", "changed 5 2", "program 3"}},
};

TEST(MidiBindingRules, MessagesReachTheRightTarget)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        BindingFixture f;
        c.act(f);
        EXPECT_EQ(f.delegate.Take(), c.expected);
    }
}

TEST(MidiBindingRules, IndicesOutOfRangeDoNothingAndReadEmpty)
{
    BindingFixture f;
    f.LearnMidi(5, 2, 0, 7);
    // Filled with nines so that the zeros read below prove that an index past the end clears the
    // entry instead of leaving it alone. The list holds one record, so index 1 is already out of
    // range.
    Vorn::tTWMidiAssociation entry{9, 9, 9, 9, 1};
    f.binding.AssociationsGetEntry(1, entry, false);
    EXPECT_EQ(entry.section, 0);
    EXPECT_EQ(entry.command, 0);
    f.binding.AssociationsRemoveEntry(-1, false);
    f.binding.AssociationsReplaceEntry(3, {1, 1, 0xB0, 1, 0});
    f.binding.AssociationsReplaceEntry(0, {8, 1, 0xB0, 1, 0}); // no section 8
    EXPECT_EQ(f.binding.AssociationsEntriesCount(false), 1);
    f.binding.AssociationsGetEntry(0, entry, false);
    EXPECT_EQ(entry.section, 5);

    Vorn::MidiSettingAssociation slot{1, 1, 1};
    f.binding.SettingAssociationSetEntry(9, {0xB0, 0, 7}, false);
    f.binding.SettingAssociationGetEntry(9, slot, false);
    // A global control out of range reads as message -1, where an association reads as zeros.
    EXPECT_EQ(slot.message, -1);
    f.binding.SettingLearnModeOn(-1, false);
    EXPECT_FALSE(f.binding.SettingLearnActive());
    f.binding.LearnModeOn({-1, 0, 0, 0, 0});
    EXPECT_FALSE(f.binding.learnActive());
    EXPECT_TRUE(f.delegate.Take().empty());
}

TEST(MidiBindingRules, RemovingASectionEmptiesItFromBothLists)
{
    BindingFixture f;
    // Section 5 has a record in each list, and section 3 has one that must survive.
    f.LearnMidi(5, 2, 0, 7);
    f.LearnMidi(3, 2, 0, 8);
    f.LearnBoard(5, 1, 1);
    f.binding.AssociationsRemoveSection(5);
    EXPECT_EQ(f.binding.AssociationsEntriesCount(false), 1);
    EXPECT_EQ(f.binding.AssociationsEntriesCount(true), 0);
    // One packet with a message for each controller: 7 has lost its target, and only 8 may still
    // fire.
    f.Midi({{0xB0, 7, 1, 0xB0, 8, 2}});
    f.Board({{0xB0, 1, 3}});
    f.Render();
    EXPECT_EQ(f.delegate.Take(), (std::vector<std::string>{"dsp 3 2 2"}));
}

} // namespace
