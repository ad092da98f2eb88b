#pragma once
// What the transport starts and stops takes with: the engine's take recorder.
// startRecording and stopRecording come from the main thread (record start and stop);
// punchIn and punchOut from the thread advancing the transport, when the block just
// rendered holds a punch point, with that point's frame within the block.

namespace Vorn::DAW {

class TakeRecorder {
public:
    virtual ~TakeRecorder() = default;
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;
    virtual void punchIn(int /*frameInBlock*/) { startRecording(); }
    virtual void punchOut(int /*frameInBlock*/) { stopRecording(); }
};

} // namespace Vorn::DAW
