#pragma once
// The song player's long tasks: a user-interface task that also reports through the
// player's alerts.

#include "Application/Sources/Panels/UserInterfaceTask.h"
#include "Platform/Alerts/AlertSink.h"

struct ImportTaskContext {
    Platform::UI::ViewController::Ptr parent;
    UserInterfaceTaskViewController::Ptr progress;
    Platform::AlertSink& alerts;
};

class ImportTask : public UserInterfaceTask {
public:
    explicit ImportTask(const ImportTaskContext& context)
        : UserInterfaceTask(context.parent, context.progress), alerts_(context.alerts)
    {
    }

protected:
    UserInterfaceTaskViewController& view() { return *progressViewController(); }
    Platform::AlertSink& alerts() { return alerts_; }

private:
    Platform::AlertSink& alerts_;
};
