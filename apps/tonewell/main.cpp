// The tonewell program: everything happens in TonewellProgram::Run. Only the program itself
// listens to the machine's MIDI: the ALSA sequencer, and the "midi_in" port of a JACK server
// when one runs; tests that run the start-up in-process get MIDI services that deliver nothing.
#include "Application/Sources/Startup/TonewellProgram.h"
#include "Platform/Midi/Alsa/AlsaMidiServices.h"
#include "Platform/Midi/CombinedMidiServices.h"
#include "Platform/Midi/Jack/JackMidiServices.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace Platform::Midi;
    InstallMidiServicesFactory([] {
        return std::make_unique<CombinedMidiServices>(std::make_unique<AlsaMidiServices>(),
                                                      std::make_unique<JackMidiServices>());
    });
    return TonewellProgram::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
