#pragma once
// A song player as the screens drive it: the song, transport, loop markers, volume, speed,
// pitch and voice canceller. Positions and markers run from 0 to 1 over the song. Main
// thread only.

class KelvoAppPlayerDelegate {
public:
    // The stored position has just changed.
    virtual void playerPositionChanged() = 0;
    // Play did not start (no song), or the song ended without looping.
    virtual void playTransportStopped() = 0;

protected:
    ~KelvoAppPlayerDelegate() = default;
};

class ISongPlayer {
public:
    virtual void setDelegate(KelvoAppPlayerDelegate* delegate) = 0;
    virtual KelvoAppPlayerDelegate* delegate() const = 0;

    // Replaces the song (null: none). Play stops first; false leaves no song at all.
    virtual bool load(const char* path) = 0;
    virtual bool hasSong() const = 0;
    virtual void setPlay(bool play) = 0;
    virtual bool play() const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool loop() const = 0;
    // Markers are applied at the next change of loop or of a set flag.
    virtual void setMarkerA(float marker) = 0;
    virtual void setMarkerB(float marker) = 0;
    virtual float markerA() const = 0;
    virtual float markerB() const = 0;
    virtual void setMarkerAset(bool set) = 0;
    virtual void setMarkerBset(bool set) = 0;
    virtual bool markerAset() const = 0;
    virtual bool markerBset() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual void setTimeRatio(float ratio) = 0;
    virtual float timeRatio() const = 0;
    virtual void setPitchRatio(float ratio) = 0;
    virtual float pitchRatio() const = 0;
    virtual void setVoiceCancelActive(bool on) = 0;
    virtual bool voiceCancelActive() const = 0;
    virtual void setPosition(float position) = 0;
    // The position as of the last idle tick (or set).
    virtual float position() const = 0;
    virtual float secondsDuration() const = 0;
    virtual int channels() const = 0;
    // Song routing (false: mixed in after the rig) or demo routing (true: in place of the
    // instrument, ahead of the rig); a change takes effect at the next hand-over to the engine.
    virtual void setIsDemoPlayer(bool demo) = 0;
    virtual bool isDemoPlayer() const = 0;

protected:
    ~ISongPlayer() = default;
};
