// Feeds arbitrary bytes to the MIDI binding, as a hostile preset or a misbehaving device
// would reach it. An even first byte: the rest is a bindings text; it must read without a
// crash, keep only records that address a control, and read back from its own save to the
// same lists. An odd first byte: the rest is split into packets (each led by a length
// byte, times two, so packets run past the 256-byte slot) queued from MIDI and the foot
// controller and drained, with learns armed along the way.

#include "Application/Sources/ExternalControl/MIDI/TWMidiBinding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Silent : Vorn::TWMidiBindingDelegate {
    void OnMidiDspParameterUpdate(int, int, float position) override
    {
        if (!(position >= 0.0f && position <= 1.0f))
            std::abort();
    }
    void OnMidiGuiLearnSuccess() override {}
    void OnMidiGuiParameterChanged(int, int) override {}
    void OnMidiGuiParameterAutomatedChanged(int, int) override {}
    void OnMidiProgramChange(int program) override
    {
        if (program < 0 || program > 127)
            std::abort();
    }
    void OnMidiSettingParameterUpdate(int setting, float) override
    {
        if (setting < 0 || setting >= Vorn::kMidiSettingCount)
            std::abort();
    }
};

std::vector<Vorn::tTWMidiAssociation> Lists(const Vorn::TWMidiBinding& binding)
{
    std::vector<Vorn::tTWMidiAssociation> all;
    for (const bool board : {false, true})
        for (int i = 0; i < binding.AssociationsEntriesCount(board); ++i) {
            Vorn::tTWMidiAssociation a;
            binding.AssociationsGetEntry(i, a, board);
            if (!Vorn::IsAssociationAddressable(a))
                std::abort();
            all.push_back(a);
        }
    return all;
}

bool Same(const std::vector<Vorn::tTWMidiAssociation>& a, const std::vector<Vorn::tTWMidiAssociation>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].section != b[i].section || a[i].parameter != b[i].parameter || a[i].command != b[i].command ||
            a[i].control != b[i].control)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Silent delegate;
    Vorn::TWMidiBinding binding(8);
    binding.SetDelegate(&delegate);

    if ((data[0] & 1) == 0) {
        binding.LoadFromXml(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        const auto read = Lists(binding);
        CXText::Text saved;
        binding.SaveToXml(saved);
        binding.LoadFromXml(saved);
        if (!Same(Lists(binding), read))
            std::abort();
        return 0;
    }

    binding.SetSettingChannel(data[0] >> 4);
    size_t at = 1;
    for (int round = 0; at < size; ++round) {
        const size_t length = std::min<size_t>(size_t{data[at]} * 2, size - at - 1);
        ++at;
        Platform::Midi::MidiPacketList packets;
        packets.Add(static_cast<uint64_t>(round), {data + at, length});
        at += length;
        if (round % 3 == 0)
            binding.LearnModeOn({round % 8, round % 20, 0, 0, 0});
        if (round % 5 == 0)
            binding.SettingLearnModeOn(round % 9, (round & 1) != 0);
        (round & 1 ? binding.handleMIDIPacketFromStompdeck(packets) : binding.InputMIDI(packets, nullptr));
        if (round % 2 == 1)
            binding.DspThreadProcess();
        binding.GuiThreadProcess();
    }
    binding.DspThreadProcess();
    binding.GuiThreadProcess();
    Lists(binding);
    return 0;
}
