#pragma once
// Stand-in for the external-control shell (MIDI and foot-controller pages); its view holds
// the learn overlay during a global-control learn on a tablet.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class ExternalControlStandin final : public PanelStandin {
public:
    std::string className() const override { return "ExternalControlStandin"; }

    bool isOpen() const { return open_; }
    void open(const std::shared_ptr<Platform::UI::View>& /*opener*/)
    {
        record("open");
        open_ = true;
    }
    void close()
    {
        record("close");
        open_ = false;
    }

private:
    bool open_ = false;
};
