#pragma once

namespace Vorn {

// What the MIDI binding tells the rig. The parameter and setting updates arrive on the
// render thread; the others on the main thread, from the idle tick.
class TWMidiBindingDelegate {
public:
    virtual ~TWMidiBindingDelegate() = default;
    // Render thread: a bound controller moved a control; position 0 to 1.
    virtual void OnMidiDspParameterUpdate(int section, int parameter, float position) = 0;
    virtual void OnMidiGuiLearnSuccess() = 0;
    // The control must show its parameter's new value.
    virtual void OnMidiGuiParameterChanged(int section, int parameter) = 0;
    // Whether the control is bound may have changed: its highlight must be redrawn.
    virtual void OnMidiGuiParameterAutomatedChanged(int section, int parameter) = 0;
    virtual void OnMidiProgramChange(int program) = 0;
    // Render thread: a global control fired; the receiver moves the work to the main thread.
    virtual void OnMidiSettingParameterUpdate(int setting, float value) = 0;
};

} // namespace Vorn
