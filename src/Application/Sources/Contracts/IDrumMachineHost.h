#pragma once
// What the drum machine's screens ask of the engine: who hears the drum engine's transport
// calls, its sounds, and the drum machine itself.

#include "Application/Sources/Contracts/SharedContract.h"

class DrumEngineDelegate;
class DrumMachine;

class IDrumMachineHost : public SharedContract<IDrumMachineHost> {
public:
    virtual ~IDrumMachineHost() = default;

    // The drum machine's engine delegate (the engine's own until a screen takes over; null
    // gives it back) and its sounds, loaded in the background.
    virtual DrumEngineDelegate* drumEngineDelegate() const = 0;
    virtual void setDrumEngineDelegate(DrumEngineDelegate* delegate) = 0;
    virtual void loadDrumSounds() = 0;
    // The model the drum screen shows; the engine owns it (null before the engine starts).
    virtual DrumMachine* drumMachine() const = 0;
};
