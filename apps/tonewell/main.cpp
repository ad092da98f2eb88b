// The tonewell program: everything happens in TonewellProgram::Run. Only the program itself
// listens to the machine's MIDI sequencer; tests that run the start-up in-process get MIDI
// services that deliver nothing.
#include "Application/Sources/Startup/TonewellProgram.h"
#include "Platform/Midi/Alsa/AlsaMidiServices.h"

#include <iostream>

int main(int argc, char** argv)
{
    Platform::Midi::InstallMidiServicesFactory([] { return std::make_unique<Platform::Midi::AlsaMidiServices>(); });
    return TonewellProgram::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
