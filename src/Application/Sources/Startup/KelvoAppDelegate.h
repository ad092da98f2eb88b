#pragma once
// The application's delegate: at launch it builds the main screen (which builds the audio
// side), prepares the private folders, upgrades data of the first program version once,
// hands the edition's upload credentials over, forwards activation events to the main
// screen, and imports files that other programs hand over. Main thread only.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/Startup/HeadlessMainScreen.h"
#include "Application/Sources/Sharing/SoundCloudService.h"

#include <iosfwd>
#include <memory>
#include <string>

class KelvoAppDelegate {
public:
    static constexpr const char* kMigrationKey = "MigrationVersion1to2";

    // The settings keys of an edition's upload credentials (configuration, never code).
    static std::string UploadClientIDSetting(const std::string& edition)
    {
        return "Tonewell_UploadClientID_" + edition;
    }
    static std::string UploadClientSecretSetting(const std::string& edition)
    {
        return "Tonewell_UploadClientSecret_" + edition;
    }

    KelvoAppDelegate(KelvoAppEngine& engine, SoundCloudEdition& upload, std::ostream& log);
    ~KelvoAppDelegate();

    // Launch, in order: idiom, main screen (engine start-up), folders, one-time upgrade,
    // upload credentials. The main screen is the interface's with a window (or a drawing
    // of it), else the headless one; either covers the studio's freeze runs. `onPlayback`
    // hears whether its delayed play started the device.
    bool didFinishLaunching(std::function<void(bool)> onPlayback = {}, bool withInterface = false);
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    // A handed-over file: asks "Open "<name>" ?"; false for what is not a file URL.
    bool handleOpenURL(const std::string& url);
    // Copies the file into Documents (replacing a same-named file only once the copy is
    // complete), confirms or reports the error, and clears the Inbox folder.
    void doOpenFile(const std::string& path);
    void upgradeFromVersion1toVersion2();

    // The headless main screen, or null when the interface's runs.
    HeadlessMainScreen* viewController() const { return viewController_.get(); }
    // The interface's main screen, or null in a headless run.
    const std::shared_ptr<MainViewController>& mainViewController() const { return mainViewController_; }
    bool notFirstResume() const { return notFirstResume_; }

private:
    KelvoAppEngine& engine_;
    SoundCloudEdition& upload_;
    std::ostream& log_;
    std::unique_ptr<ProductUI> product_;
    std::unique_ptr<HeadlessMainScreen> viewController_;
    std::shared_ptr<MainViewController> mainViewController_;
    bool notFirstResume_ = false;
};
