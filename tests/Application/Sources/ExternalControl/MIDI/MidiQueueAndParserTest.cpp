/*
 * Checks how packets become messages and how many the queue holds. Each case of the table sends
 * raw bytes to a binding with three known associations, renders once and compares the delegate's
 * lines, so a byte that is misread shows as a missing, extra or wrong line. The last test works on
 * the queue alone.
 */
#include "BindingFixture.h"

#include "Application/Sources/ExternalControl/MIDI/MidiPacketQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// MIDI controller 7 drives section 5 row 2 and controller 0 row 3; foot switch B drives
// section 1 row 0.
struct QueueCase {
    const char* name;
    // Only queues packets; the test renders once afterwards, so all messages of a case come out of
    // a single drain.
    std::function<void(BindingFixture&)> send;
    std::vector<std::string> expected;
};

// The filler bytes are below 0x80 and begin no message, so the two controller messages at 0 and
// 260 are the only ones the packet could give.
std::vector<uint8_t> LongPacket()
{
    std::vector<uint8_t> bytes(300, 0x01);
    bytes[0] = 0xB0, bytes[1] = 7, bytes[2] = 5;
    bytes[260] = 0xB0, bytes[261] = 7, bytes[262] = 99; // beyond the slot: never parsed
    return bytes;
}

const QueueCase kQueueCases[] = {
    {"data bytes alone give nothing",
     [](BindingFixture& f) {
         f.Midi({{0x07, 0x40}});
     },
     {}},
    {"a trailing status byte gets data 0, 0", [](BindingFixture& f) { f.Midi({{0xB0}}); }, {"dsp 5 3 0"}},
    {"a status byte cuts the message before it short",
     [](BindingFixture& f) {
         // The first message has a controller but no value when the next status byte comes, so its
         // value is read as 0.
         f.Midi({{0xB0, 7, 0xB0, 7, 3}});
     },
     {"dsp 5 2 0", "dsp 5 2 3"}},
    {"several messages in one packet, in order",
     [](BindingFixture& f) {
         f.Midi({{0xB0, 7, 127, 0xB0, 7, 0, 0xB0, 7, 64}});
     },
     {"dsp 5 2 127", "dsp 5 2 0", "dsp 5 2 64"}},
    {"a SysEx split over packets is skipped to its end",
     [](BindingFixture& f) {
         f.Midi({{0xF0, 1, 2, 3}, {4, 5}, {6, 0xF7, 0xB0, 7, 20}});
     },
     {"dsp 5 2 20"}},
    {"real-time bytes inside a SysEx leave it open",
     [](BindingFixture& f) {
         // 0xF8 and 0xFE are skipped without closing the SysEx, so the 7 and 9 stay part of it and
         // are not taken for a controller and its value.
         f.Midi({{0xF0, 1, 0xF8, 0x30, 7, 9}, {0xFE, 2, 0xF7, 0xB0, 7, 21}});
     },
     {"dsp 5 2 21"}},
    {"any other status byte ends a SysEx that never ended, and counts",
     [](BindingFixture& f) {
         // The second packet's 0xB0 ends the first SysEx, and the one in the third packet ends the
         // next. The trailing 4 and 5 give nothing.
         f.Midi({{0xF0, 1, 2}, {0xB0, 7, 10}, {0xF0, 3, 0xB0, 7, 11, 4, 5}});
     },
     {"dsp 5 2 10", "dsp 5 2 11"}},
    {"a system byte ends a SysEx without starting a message",
     [](BindingFixture& f) {
         // 0xF2 closes the SysEx, but the 7 and 9 after it are skipped.
         f.Midi({{0xF0, 1, 0xF2, 7, 9, 0xB0, 7, 12}});
     },
     {"dsp 5 2 12"}},
    {"system bytes between messages are skipped",
     [](BindingFixture& f) {
         f.Midi({{0xF8, 0xB0, 7, 30, 0xFE}});
     },
     {"dsp 5 2 30"}},
    {"the MIDI queue drains before the foot controller's, each in order",
     [](BindingFixture& f) {
         // Sent first and still reported last, because the other queue is emptied before this one.
         f.Board({{0xB0, 1, 127}});
         f.Midi({{0xB0, 7, 1}, {0xB0, 7, 2}});
     },
     {"dsp 5 2 1", "dsp 5 2 2", "dsp 1 0 127"}},
    {"a SysEx left open on a MIDI source does not silence the foot controller",
     [](BindingFixture& f) {
         f.Midi({{0xF0, 1}});
         f.Board({{0xB0, 1, 127}});
     },
     {"dsp 1 0 127"}},
    {"a packet over 256 bytes keeps to its slot", [](BindingFixture& f) { f.Midi({LongPacket()}); }, {"dsp 5 2 5"}},
};

TEST(MidiQueueAndParser, PacketsBecomeMessages)
{
    for (const QueueCase& c : kQueueCases) {
        SCOPED_TRACE(c.name);
        BindingFixture f;
        f.LearnMidi(5, 2, 0, 7);
        // Controller 0 is bound so that a lone 0xB0, read as controller 0 with value 0, becomes
        // visible as "dsp 5 3 0".
        f.LearnMidi(5, 3, 0, 0);
        f.LearnBoard(1, 0, 1);
        c.send(f);
        f.Render();
        EXPECT_EQ(f.delegate.Take(), c.expected);
    }
}

TEST(MidiQueueAndParser, ValuesAreTheControllerOver127)
{
    BindingFixture f;
    f.LearnMidi(5, 2, 0, 7);
    for (const auto& [value, position] : {std::pair{127, 1.0f}, {0, 0.0f}, {64, 64.0f / 127.0f}}) {
        f.Midi({{0xB0, 7, static_cast<uint8_t>(value)}});
        f.Render();
        // Compared without a tolerance and on the raw position, because the recorded line rounds
        // it to a whole number.
        EXPECT_EQ(f.delegate.lastPosition, position) << value;
    }
}

TEST(MidiQueueAndParser, AQueueOf200SlotsHolds199PacketsUntilOneDrains)
{
    Vorn::MidiPacketQueue queue(200);
    // The index is wrapped at 128 to remain a valid data byte, and it numbers the packets so that
    // the drain can check their order.
    for (int i = 0; i < 199; ++i)
        ASSERT_TRUE(queue.Push(Packets({{0xB0, 7, static_cast<uint8_t>(i % 128)}}))) << i;
    // A full queue refuses the packet and keeps what it has: the drain below still finds 199.
    EXPECT_FALSE(queue.Push(Packets({{0xB0, 7, 1}})));

    int drained = 0;
    queue.Drain([&](const Vorn::MidiPacketQueue::Slot& slot) {
        EXPECT_EQ(slot.data[2], drained % 128);
        ++drained;
    });
    EXPECT_EQ(drained, 199);
    EXPECT_TRUE(queue.Push(Packets({{0xB0, 7, 1}})));
}

} // namespace
