#pragma once
// Told about every change of the transport by a short message ("play", "stop",
// "startRecording", "stopRecording", "Looping", "Punching", "leftLocator", "rightLocator",
// "positionAbsolute", "position", "loopEnd", "timeSignature"). Messages caused by playback
// arrive on the render thread.

#include <juce_core/juce_core.h>

namespace Vorn::DAW {

class TransportListener {
public:
    virtual ~TransportListener() = default;
    virtual void handleTransportMessage(const juce::String& message) = 0;
};

} // namespace Vorn::DAW
