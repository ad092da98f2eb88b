#pragma once
// What the rest of the system sets on the metronome, and whom it tells at each beat.

namespace sxi {

class MetronomeDelegate {
public:
    virtual void MetronomeBeatStarted() = 0;

protected:
    ~MetronomeDelegate() = default;
};

class MetronomeControls {
public:
    virtual void SetBpm(float bpm) = 0;
    virtual void SetSignature(int numerator, int denominator) = 0;
    virtual float GetBpm() const = 0;
    virtual int GetSignatureNumerator() const = 0;
    virtual int GetSignatureDenumerator() const = 0;
    virtual void SetDelegate(MetronomeDelegate* delegate) = 0;
    virtual void SetActive(bool on) = 0;
    virtual void SetPlaybackActive(bool on) = 0;

protected:
    ~MetronomeControls() = default;
};

} // namespace sxi
