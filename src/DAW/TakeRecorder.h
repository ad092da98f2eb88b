#pragma once
// What the transport starts and stops at record start, record stop and the punch points:
// the engine's take recorder. Called on the render thread when a block reaches a punch
// point, on the main thread otherwise.

namespace Vorn::DAW {

class TakeRecorder {
public:
    virtual ~TakeRecorder() = default;
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;
};

} // namespace Vorn::DAW
