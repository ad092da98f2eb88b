#pragma once
// What the presets panel hands its lists: the main screen (recall, the name entry's parent),
// the window's keyboard notices, the alerts and the device's idiom.

#include "MTK/Nxux/UXDeferredAlert.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>

struct PresetsContext {
    std::weak_ptr<IMainViewController> main;
    Platform::NotificationCenter* notices = nullptr;
    UXDeferredAlert* alerts = nullptr;
    bool pad = false;
    bool fourInch = false;
};
