/*
 * An abstract interface between transport controls and the audio side: queries report host and
 * connection state, and commands act on it.
 */
#pragma once
// What the host transport bar asks of the node's transport engine.

#include <string>

inline constexpr const char* kTransportStateChangedNotificiation = "kTransportStateChangedNotificiation";

class CAUITransportEngine {
public:
    // Virtual, so that an implementation can be deleted through a pointer to this interface.
    virtual ~CAUITransportEngine() = default;
    virtual bool canPlay() = 0;
    virtual bool canRewind() = 0;
    virtual bool canRecord() = 0;
    virtual bool isHostPlaying() = 0;
    virtual bool isHostRecording() = 0;
    virtual bool isHostConnected() = 0;
    virtual bool isConnected() = 0;
    virtual void togglePlay() = 0;
    virtual void toggleRecord() = 0;
    virtual void rewind() = 0;
    virtual void* getAudioUnitIcon() = 0;
    virtual std::string getPlayTimeString() = 0;
    virtual int gotoHost() = 0;
};
