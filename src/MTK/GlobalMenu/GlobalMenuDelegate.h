#pragma once
// What the menu tells the screen that owns it (the main screen), and what it asks of it.
// The update reports have empty bodies: a delegate overrides only those it cares about.

#include <string>

class GlobalMenuDelegate {
public:
    virtual ~GlobalMenuDelegate() = default;

    // The application's name on the application store; empty when the edition has none
    // (the rate link then goes to the maker's page, tell-a-friend carries the bare link).
    virtual std::string appStoreAppName() const = 0;
    virtual void menuOpened() = 0;
    virtual void menuClosed() = 0;

    virtual void appMenuNeedsUpdate(bool /*needed*/) {}
    virtual void appMenuDownloadStarted() {}
    virtual void appMenuDownloadFinished() {}
    virtual void appMenuDownloadFailed() {}
    virtual void appMenuUnzipFinished() {}
    virtual void appMenuUnzipFailed() {}
    virtual void menuDidUpdateNews(int /*count*/) {}
};

// The menu, told by its updater when a complete unpacked menu is ready.
class GlobalMenuUpdaterDelegate {
public:
    virtual ~GlobalMenuUpdaterDelegate() = default;
    virtual void appMenuUpdateComplete() = 0;
};
