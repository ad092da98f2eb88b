#pragma once

// Told after the MIDI engine has reconnected at a setup change (main thread).
class MIDISetupDelegate {
public:
    virtual ~MIDISetupDelegate() = default;
    virtual void OnMIDISetupChanged() = 0;
};
