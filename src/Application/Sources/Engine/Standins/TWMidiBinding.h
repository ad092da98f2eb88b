#pragma once
// Stand-in for the MIDI binding until MIDI lands: no devices, no associations, queues
// that never hold anything. The delegate interface is the real one.

#include "MTK/Nxux/CXText.h"

#include <string_view>

namespace Vorn {

class TWMidiBindingDelegate {
public:
    virtual ~TWMidiBindingDelegate() = default;
    // Render thread: a bound controller moved a control.
    virtual void OnMidiDspParameterUpdate(int section, int parameter, float position) = 0;
    // Main thread (from the idle tick), except the setting update, which the binding
    // raises on the render thread.
    virtual void OnMidiGuiLearnSuccess() = 0;
    virtual void OnMidiGuiParameterChanged(int section, int parameter) = 0;
    virtual void OnMidiGuiParameterAutomatedChanged(int section, int parameter) = 0;
    virtual void OnMidiProgramChange(int program) = 0;
    virtual void OnMidiSettingParameterUpdate(int setting, float value) = 0;
};

class TWMidiBinding {
public:
    explicit TWMidiBinding(int queueSize) : queueSize_(queueSize) {}
    virtual ~TWMidiBinding() = default;

    void SetDelegate(TWMidiBindingDelegate* delegate) { delegate_ = delegate; }
    TWMidiBindingDelegate* Delegate() const { return delegate_; }
    int QueueSize() const { return queueSize_; }

    // Render thread: drains the queues into the delegate. Nothing is ever queued yet.
    void DspThreadProcess() {}
    // Main thread: hands learned controls and program changes to the delegate.
    void GuiThreadProcess() {}
    bool HasMIDIDeviceAvailable() const { return false; }

    // Main thread: the channel of the global controls (16 = any) and the stored global-
    // control associations, kept for when messages arrive.
    void SetSettingChannel(int channel) { settingChannel_ = channel; }
    int SettingChannel() const { return settingChannel_; }
    struct SettingAssociation {
        int message = -1, channel = 0, controller = 0;
    };
    void SetSettingAssociation(int setting, int message, int channel, int controller, bool fromBoard)
    {
        if (setting >= 0 && setting < kSettingCount)
            (fromBoard ? boardSettings_ : midiSettings_)[setting] = {message, channel, controller};
    }
    SettingAssociation GetSettingAssociation(int setting, bool fromBoard) const
    {
        if (setting < 0 || setting >= kSettingCount)
            return {};
        return (fromBoard ? boardSettings_ : midiSettings_)[setting];
    }
    static constexpr int kSettingCount = 9;

    // Main thread: replaces the text with the bindings element a preset carries, one line
    // per tag and integer element, each line ended by CR LF, an empty line after each
    // integer element. With no associations both lists are empty.
    void SaveToXml(CXText::Text& text) const
    {
        text.clear();
        text.Add("<midibindings>");
        text.AddCRLF();
        text.AddXMLChunkInt("version", 1, true);
        text.AddCRLF();
        for (const char* list : {"associations", "stompdeckassociations"}) {
            text.AddFmt("<%s>", list);
            text.AddCRLF();
            text.AddFmt("</%s>", list);
            text.AddCRLF();
        }
        text.Add("</midibindings>");
        text.AddCRLF();
    }
    // Main thread: the associations of the first bindings element in the text (which may
    // be a whole preset) replace both lists. There are no lists to fill yet.
    void LoadFromXml(std::string_view) {}

private:
    TWMidiBindingDelegate* delegate_ = nullptr;
    int queueSize_;
    int settingChannel_ = 16;
    SettingAssociation midiSettings_[kSettingCount];
    SettingAssociation boardSettings_[kSettingCount];
};

} // namespace Vorn
