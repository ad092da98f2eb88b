#pragma once
// Stand-in for the MIDI learn overlay. Hiding or cancelling it closes it: its view goes and
// the main screen forgets it, as the real overlay does once it has faded.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

#include <functional>

class MidiLiveAssociationStandin final : public PanelStandin {
public:
    MidiLiveAssociationStandin() : PanelStandin("MidiLiveAssociation") {}
    std::string className() const override { return "MidiLiveAssociationStandin"; }

    // Called when it closes.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    void hideTimed()
    {
        record("hideTimed");
        close();
    }
    void onCancel()
    {
        record("onCancel");
        close();
    }

private:
    void close()
    {
        if (isViewLoaded())
            view()->removeFromSuperview();
        if (auto onClose = std::move(onClose_))
            onClose();
    }

    std::function<void()> onClose_;
};
