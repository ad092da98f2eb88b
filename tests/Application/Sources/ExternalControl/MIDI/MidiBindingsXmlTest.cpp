/*
 * Saves the binding's two association lists as XML, reads them back, and feeds the reader texts
 * that are incomplete or out of range. ListOf turns a list into tuples, so that order and content
 * are compared at once, and Association builds the text of one record with any numbers, including
 * those the binding would refuse. The last test makes sure that associations from a text also
 * fire.
 */
#include "BindingFixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using Record = std::tuple<int, int, int, int>; // section, parameter, command, control

// Keeps the order of the binding's list, which matters here: a duplicate has to take over the
// place of the record it replaces.
std::vector<Record> ListOf(const Vorn::TWMidiBinding& binding, bool fromBoard)
{
    std::vector<Record> records;
    for (int i = 0; i < binding.AssociationsEntriesCount(fromBoard); ++i) {
        Vorn::tTWMidiAssociation a;
        binding.AssociationsGetEntry(i, a, fromBoard);
        records.emplace_back(a.section, a.parameter, a.command, a.control);
    }
    return records;
}

// Written without the line breaks that SaveToXml puts in, so the tests cover reading the compact
// form as well as the saved one.
std::string Association(int section, int parameter, int command, int control)
{
    return "<association><section>" + std::to_string(section) + "</section><parameter>" + std::to_string(parameter) +
           "</parameter><command>" + std::to_string(command) + "</command><control>" + std::to_string(control) +
           "</control></association>";
}

TEST(MidiBindingsXml, OneAssociationIsWrittenLineByLineAndReadsBack)
{
    BindingFixture f;
    f.LearnMidi(5, 2, 0, 7);
    // Starts out with content so that the exact comparison shows that saving replaces the text and
    // does not append to it.
    CXText::Text text("left over");
    f.binding.SaveToXml(text);
    // The command is written in decimal, 176 for 0xB0, and the empty foot controller list still
    // gets its opening and closing tags.
    EXPECT_EQ(std::string(text), "<midibindings>\r\n"
                                 "<version>1</version>\r\n\r\n"
                                 "<associations>\r\n"
                                 "<association>\r\n"
                                 "<section>5</section>\r\n\r\n"
                                 "<parameter>2</parameter>\r\n\r\n"
                                 "<command>176</command>\r\n\r\n"
                                 "<control>7</control>\r\n\r\n"
                                 "</association>\r\n"
                                 "</associations>\r\n"
                                 "<stompdeckassociations>\r\n"
                                 "</stompdeckassociations>\r\n"
                                 "</midibindings>\r\n");

    // Learned on channel 3, so the stored command is 0xB0 | 3 = 179. It comes back with its
    // channel.
    f.LearnMidi(1, 0, 3, 9);
    f.LearnBoard(2, 4, 1);
    f.LearnBoard(6, 0, 4);
    f.binding.SaveToXml(text);
    // A new binding, so that everything in its lists must have come from the text.
    BindingFixture g;
    g.binding.LoadFromXml(text);
    EXPECT_EQ(ListOf(g.binding, false), (std::vector<Record>{{5, 2, 176, 7}, {1, 0, 179, 9}}));
    EXPECT_EQ(ListOf(g.binding, true), (std::vector<Record>{{2, 4, 176, 1}, {6, 0, 176, 4}}));
}

// Both expected lists are complete: an empty one means that the binding must hold nothing there
// after reading.
struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Record> midi;
    std::vector<Record> board;
};

TEST(MidiBindingsXml, ReadingKeepsWhatAddressesARig)
{
    const std::string a = Association(5, 2, 176, 7);
    // Command 432 is 0x1B0 and control 263 is 0x107, so their low 8 bits are 176 and 7. A
    // duplicate is a record with the same section and parameter: 5 2 with 181 8 takes the first
    // place, ahead of 1 1. Two foot controller records that share control 2 have different
    // parameters, and reading keeps both, unlike a learn, which displaces the first. Section 7 is
    // kept while 9 and -1 are dropped, as are the parameters -1 and 1000.
    const ReadCase cases[] = {
        {"no bindings element clears both lists", "<singlepreset><name>x</name></singlepreset>", {}, {}},
        {"version 2 reads nothing",
         "<midibindings><version>2</version><associations>" + a + "</associations></midibindings>",
         {},
         {}},
        {"no version reads as version 0",
         "<midibindings><associations>" + a + "</associations></midibindings>",
         {{5, 2, 176, 7}},
         {}},
        {"a negative version is read",
         "<midibindings><version>-3</version><associations>" + a + "</associations></midibindings>",
         {{5, 2, 176, 7}},
         {}},
        {"a whole preset carries it inside",
         "<singlepreset><name>x</name><midibindings><version>1</version><stompdeckassociations>" + a +
             "</stompdeckassociations></midibindings></singlepreset>",
         {},
         {{5, 2, 176, 7}}},
        {"duplicates of a parameter collapse into the later, at the first's place",
         "<midibindings><version>1</version><associations>" + a + Association(1, 1, 176, 3) +
             Association(5, 2, 181, 8) + "</associations><stompdeckassociations>" + Association(1, 0, 176, 2) +
             Association(3, 0, 176, 2) + "</stompdeckassociations></midibindings>",
         {{5, 2, 181, 8}, {1, 1, 176, 3}},
         {{1, 0, 176, 2}, {3, 0, 176, 2}}},
        {"command and control keep 8 bits",
         "<midibindings><version>1</version><associations>" + Association(0, 1, 432, 263) +
             "</associations></midibindings>",
         {{0, 1, 176, 7}},
         {}},
        {"records that address no section or no control are dropped",
         "<midibindings><version>1</version><associations>" + Association(9, 1, 176, 1) + Association(-1, 1, 176, 1) +
             Association(2, -1, 176, 1) + Association(2, 1000, 176, 1) + Association(7, 0, 176, 2) +
             "</associations></midibindings>",
         {{7, 0, 176, 2}},
         {}},
        {"missing children read as 0",
         "<midibindings><version>1</version><associations><association><section>4</section></association>"
         "</associations></midibindings>",
         {{4, 0, 0, 0}},
         {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        BindingFixture f;
        // Both lists start filled, so the cases that expect an empty list prove that reading
        // clears them, even when the text has no bindings or a version that is not read.
        f.LearnMidi(3, 3, 0, 3); // whatever was bound before is replaced
        f.LearnBoard(3, 3, 0);
        f.binding.LoadFromXml(c.text);
        EXPECT_EQ(ListOf(f.binding, false), c.midi);
        EXPECT_EQ(ListOf(f.binding, true), c.board);
    }
}

TEST(MidiBindingsXml, ReadAssociationsDriveTheNextBlock)
{
    BindingFixture f;
    f.binding.LoadFromXml("<midibindings><version>1</version><associations>" + Association(5, 2, 176, 7) +
                          "</associations></midibindings>");
    // The record says 176, which is 0xB0, and the message arrives as 0xB3; it still fires without
    // a learn or a tick in between.
    f.Midi({{0xB3, 7, 127}});
    f.Render();
    EXPECT_EQ(f.delegate.Take(), (std::vector<std::string>{"dsp 5 2 127"}));
}

} // namespace
