#pragma once
// Stand-ins for the song player and the demo player: each is built on the engine bridge
// and plays nothing until the player subsystem lands.

class DspEngine;

class KelvoAppPlayer {
public:
    explicit KelvoAppPlayer(DspEngine* dsp) : dsp_(dsp) {}
    DspEngine* dsp() const { return dsp_; }

private:
    DspEngine* dsp_;
};

class KelvoAppDemoPlayer {
public:
    explicit KelvoAppDemoPlayer(DspEngine* dsp) : dsp_(dsp) {}
    DspEngine* dsp() const { return dsp_; }

private:
    DspEngine* dsp_;
};
