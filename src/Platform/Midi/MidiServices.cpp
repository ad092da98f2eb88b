/*
 * Makes services through the installed factory, falling back to the null ones when none is
 * installed or it returns null.
 */
#include "Platform/Midi/MidiServices.h"

#include "Platform/Midi/NullMidiServices.h"

namespace Platform::Midi {

namespace {
// Built on first use, so installing early is fine.
MidiServicesFactory& InstalledFactory()
{
    static MidiServicesFactory factory;
    return factory;
}
} // namespace

void InstallMidiServicesFactory(MidiServicesFactory factory) { InstalledFactory() = std::move(factory); }

std::unique_ptr<MidiServices> CreateMidiServices()
{
    if (const auto& factory = InstalledFactory())
        if (auto services = factory())
            return services;
    return std::make_unique<NullMidiServices>();
}

} // namespace Platform::Midi
