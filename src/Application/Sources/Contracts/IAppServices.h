#pragma once
// What every screen may ask of the application: its settings, alerts, notifications and
// folders (Documents for the user's library, Private for the favourites, the resources for
// the factory files).

#include "Application/Sources/Contracts/SharedContract.h"

class UXDeferredAlert;
namespace Platform {
class Folders;
class NotificationCenter;
class UserDefaults;
} // namespace Platform

class IAppServices : public SharedContract<IAppServices> {
public:
    virtual ~IAppServices() = default;

    virtual Platform::UserDefaults& userDefaults() = 0;
    virtual UXDeferredAlert& alerts() = 0;
    virtual Platform::NotificationCenter& notifications() = 0;
    virtual const Platform::Folders& folders() const = 0;
};
