#include "Application/Sources/Startup/TonewellProgram.h"

#include "Application/Sources/AppEngine/EditionRegistration.h"
#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Daw/Documents/DocumentFolders.h"
#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Startup/AudioDeviceRetry.h"
#include "Application/Sources/Startup/CommandLineMixdown.h"
#include "Application/Sources/Startup/InterfaceSession.h"
#include "Application/Sources/Startup/KelvoAppDelegate.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Startup/ControlRange.h"
#include "Application/Sources/Startup/LaunchOptions.h"
#include "Application/Sources/Startup/ProgramAlerts.h"
#include "Application/Sources/Startup/ProgramWebViews.h"
#include "Application/Sources/Startup/RecorderStartup.h"
#include "Application/Sources/Startup/StopSignals.h"
#include "MTK/AudioIO/OfflineOutputFile.h"
#include "Platform/Bluetooth/BlueZ/BlueZRadioChoice.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Folders/RegularFile.h"
#include "Platform/UI/Drawing/FrameCacheStamp.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Juce/DisplayProbe.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Window.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

namespace TonewellProgram {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// A current preset is a few kilobytes; this bounds what a mistaken path can make us read.
constexpr size_t kLargestPresetBytes = 16 * 1024 * 1024;

// What became of the output file when a run did not complete it: it is only ever replaced
// by a complete render.
std::string OutputLeft(const std::string& path, bool existed)
{
    return path + (existed ? " is left as it was" : " was not written");
}

// The alert policy of a run without an interface: TONEWELL_ALERT_ANSWER names the button index to press (0 is
// the cancel button); without it alerts are left unanswered.
UXDeferredAlert::AnswerPolicy AlertPolicyFromEnvironment()
{
    const char* answer = std::getenv("TONEWELL_ALERT_ANSWER");
    if (!answer || !*answer)
        return {};
    const int index = std::atoi(answer);
    return [index](const Platform::Alert&) -> std::optional<int> { return index; };
}

} // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::string error;
    LaunchOptions options = LaunchOptions::Parse(arguments, error);
    if (!error.empty()) {
        err << "tonewell: " << error << "\n";
        return kExitUsage;
    }
    if (options.help) {
        out << LaunchOptions::Usage();
        return 0;
    }
    options.ui.chooseWindow(options.offline, Platform::UI::displayAvailable());
    const std::string edition = options.edition.empty() ? BundleInfo::kDefaultEdition : options.edition;
    if (!EditionRegistration::IsKnownEdition(edition)) {
        err << "tonewell: unknown edition \"" << edition << "\"\n";
        return kExitUsage;
    }
    if (options.offline) {
        if (const std::string problem = Platform::RegularFileProblem(options.inputPath); !problem.empty()) {
            err << "tonewell: cannot read the input file " << options.inputPath << ": " << problem << "\n";
            return kExitFailure;
        }
        if (const std::string refused = OfflineOutputFile::RefusalReason(options.outputPath, options.inputPath);
            !refused.empty()) {
            err << "tonewell: cannot write " << options.outputPath << ": " << refused << "\n";
            return kExitFailure;
        }
    }
    if (!options.mixdownPath.empty())
        if (const std::string refused = OfflineOutputFile::RefusalReason(options.mixdownPath, {}); !refused.empty()) {
            err << "tonewell: cannot write " << options.mixdownPath << ": " << refused << "\n";
            return kExitFailure;
        }
    std::string presetText;
    if (!options.presetPath.empty()) {
        std::string problem;
        if (Platform::ReadRegularFile(options.presetPath, kLargestPresetBytes, presetText, problem) !=
            Platform::RegularFileRead::Read) {
            err << "tonewell: cannot read the preset file " << options.presetPath << ": " << problem << "\n";
            return kExitFailure;
        }
        if (presetText.empty()) {
            err << "tonewell: the preset file " << options.presetPath << " is empty\n";
            return kExitFailure;
        }
    }
    std::error_code ignored;
    const bool outputExisted = options.offline && std::filesystem::exists(options.outputPath, ignored);
    const bool mixdownExisted = !options.mixdownPath.empty() && std::filesystem::exists(options.mixdownPath, ignored);

    juce::ScopedJuceInitialiser_GUI juce;
    StopSignals signals;

    const Platform::Folders folders = Platform::Folders::FromEnvironment();
    // Frame files cut from another version of the artwork are stale.
    Platform::UI::refreshFrameCache(folders.Caches(), Platform::UI::generatedResources(),
                                    [&err](const std::string& line) { err << "tonewell: warning: " << line << '\n'; });
    NXFileManager files(folders);
    auto defaults = Platform::UserDefaults::OpenStandard(folders);
    Platform::NotificationCenter notifications;

    KelvoAppServices services;
    services.defaults = defaults.get();
    services.files = &files;
    services.notifications = &notifications;
    services.device = Platform::DeviceInfo::FromSettings(*defaults);
    // The option holds for this run only; the setting stays as the user left it.
    if (auto named = Platform::DeviceInfo::Named(options.idiom, services.device.IdentifierForVendor()))
        services.device = *named;
    services.edition = edition;
    // The interface's window exists from the start, so that what the start-up has to say
    // shows in it.
    std::shared_ptr<Platform::UI::Window> window;
    if (options.ui.wanted())
        window = Platform::UI::Window::make(Platform::UI::DeviceProfile::fromDevice(services.device), &notifications);
    ProgramAlerts alerts(window, err, AlertPolicyFromEnvironment());
    services.alerts = &alerts.alerts();
    // Pages show in the window; a drawing without one keeps the recording views.
    std::optional<ProgramWebViews> webViews;
    if (options.ui.window)
        webViews.emplace(folders, alerts.sink());
    const bool snapshot = !options.ui.snapshotPath.empty();

    // Set when the loop ends: why, and whether that was a failure.
    std::optional<int> exitCode;
    auto quit = [&exitCode](int code) {
        if (!exitCode)
            exitCode = code;
        juce::MessageManager::getInstance()->stopDispatchLoop();
    };

    AudioIOConfig& config = services.audioConfig;
    if (snapshot || !options.mixdownPath.empty()) {
        // A drawing of the interface needs no sound, and a mixdown renders on the bounce thread.
        config.kind = AudioIOConfig::Kind::Null;
    } else if (options.offline) {
        config.kind = AudioIOConfig::Kind::Offline;
        config.offline.inputPath = options.inputPath;
        config.offline.outputPath = options.outputPath;
        config.offline.tailSeconds = options.tailSeconds;
        // The song is fed from the main thread's idle tick, which keeps up with real time.
        config.offline.realTime = !options.songPath.empty();
        config.offline.onFinished = [&quit, &err, &options, outputExisted](bool complete) {
            if (!complete) {
                const std::string reason = KelvoAppEngine::shared().audioIO()->GetLastError();
                err << "tonewell: could not render " << options.inputPath << (reason.empty() ? "" : ": " + reason)
                    << "; " << OutputLeft(options.outputPath, outputExisted) << "\n";
            }
            // With a window the run lasts until the window closes or its script quits.
            if (!complete || !options.ui.window)
                quit(complete ? 0 : kExitFailure);
        };
    } else {
        config.kind = AudioIOConfig::Kind::Live;
        config.live.deviceType = options.device == "jack" ? "JACK" : options.device == "alsa" ? "ALSA" : "";
        // Only a live run plays a foot controller: it drives a real board through the system's
        // Bluetooth daemon when there is one. Renders, mixdowns and drawings keep the engine's
        // simulated radio with nothing in range.
        services.createBluetoothCentral = Platform::Bluetooth::BlueZ::ChooseSystemRadio(err);
    }

    // The edition's upload pair, handed over at launch; the sharing pages read it when first opened.
    SoundCloudEdition upload;
    services.soundCloudEdition = &upload;
    KelvoAppEngine::installShared(std::make_unique<KelvoAppEngine>(services));
    KelvoAppEngine& engine = KelvoAppEngine::shared();
    auto delegate = std::make_unique<KelvoAppDelegate>(engine, upload, err);
    AudioDeviceRetry deviceRetry([&engine] {
        engine.play();
        return engine.isPlaying();
    });

    // With the interface the recorder screen opens the project, once: the one named on the
    // command line wins as the last one opened.
    if (options.ui.wanted() && !options.projectName.empty())
        defaults->SetString("LastRecorderDocument", options.projectName);
    delegate->didFinishLaunching(
        [&](bool started) {
            if (started)
                return;
            std::string reason = engine.audioIO() ? engine.audioIO()->GetLastError() : std::string();
            // With a window the player can look around and mend the setup meanwhile.
            if (options.ui.window) {
                deviceRetry.start(reason, alerts.alerts(), err);
                return;
            }
            err << "tonewell: the audio device cannot open" << (reason.empty() ? "" : ": " + reason) << "\n";
            quit(kExitFailure);
        },
        options.ui.wanted());
    delegate->applicationDidBecomeActive();
    // Held for this run only, before the preset brings its models (each new model takes it).
    if (!options.antiAliasing && engine.dspEngine()) {
        DspEngine::ChainLock lock(*engine.dspEngine());
        engine.dspEngine()->AntiAliasingWanted(false);
    }

    // Without the interface a live run opens the last project, as the recorder does at start;
    // an offline re-amp keeps the rig alone unless a project is named. Opened before the
    // preset and the controls, since a project brings its armed track's rig.
    if (!exitCode && !options.ui.wanted() && engine.multiTrax() != nullptr &&
        (!options.offline || !options.projectName.empty())) {
        auto& studio = *engine.multiTrax();
        if (!RecorderStartup::OpenProject(studio, *defaults, files.appDocumentsPath(), options.projectName)) {
            const std::string name =
                DocumentFolders::shownName(juce::String::fromUTF8(options.projectName.c_str())).toStdString();
            err << "tonewell: cannot open the project "
                << (options.projectName.empty() ? std::string("of the last run or a new one") : "\"" + name + "\"")
                << " in " << files.appDocumentsPath() << ": " << studio.DocumentProblem().toStdString() << "\n";
            exitCode = kExitFailure;
        } else if (studio.DocumentNotice().isNotEmpty()) {
            err << "tonewell: warning: " << studio.DocumentNotice().toStdString() << "\n";
        }
    }

    if (!presetText.empty() && !engine.loadPresetFromXML(presetText, true)) {
        err << "tonewell: the preset file " << options.presetPath << " holds no preset\n";
        exitCode = kExitFailure;
    }
    // Checked against the rig as the preset left it: which model each slot holds decides
    // which parameters there are.
    for (const auto& set : options.parameters) {
        if (exitCode)
            break;
        const std::string refused =
            ControlRange::Refusal(*engine.dspEngine(), set.section, set.parameter, set.position);
        if (!refused.empty()) {
            err << "tonewell: --set " << set.section << ":" << set.parameter << ": " << refused << "\n";
            exitCode = kExitUsage;
            break;
        }
        engine.setParameter(set.parameter, set.position, set.section);
    }
    if (options.bufferFrames)
        engine.setAudioBufferSize(options.bufferFrames);
    if (!options.songPath.empty() && !exitCode) {
        std::string problem = Platform::RegularFileProblem(options.songPath);
        if (problem.empty() && !engine.filePlayer()->load(options.songPath.c_str()))
            problem = "not a 16-bit 44,100 Hz mono or stereo WAV file";
        if (problem.empty()) {
            engine.filePlayer()->setPlay(true);
        } else {
            err << "tonewell: cannot play the song " << options.songPath << ": " << problem << "\n";
            exitCode = kExitFailure;
        }
    }
    if (options.metronome)
        engine.setMetronomeActiveFromTools(true);
    // An offline render starts once the rig is as asked; live and windowed runs keep the
    // main screen's delay before playing.
    if (options.offline && !options.ui.wanted() && !exitCode)
        delegate->viewController()->startPlaybackNow();

    std::unique_ptr<CommandLineMixdown> mixdown;
    if (!options.mixdownPath.empty() && !exitCode) {
        mixdown = std::make_unique<CommandLineMixdown>(engine.multiTrax(), options.mixdownPath, err, quit);
        mixdown->start();
    }

    std::unique_ptr<InterfaceSession> interface;
    if (options.ui.wanted() && !exitCode) {
        const auto& main = delegate->mainViewController();
        // A window opens at the size the user last resized it to, which is kept as it changes.
        if (options.ui.window && defaults->KeyExists(InterfaceOptions::kWindowScaleKey))
            options.ui.takeKeptScale(defaults->FloatForKey(InterfaceOptions::kWindowScaleKey));
        interface = std::make_unique<InterfaceSession>(
            options.ui, window, main, [main] { return !main->isSplashShown(); }, err);
        interface->setScaleKeeper(
            [store = defaults.get()](float scale) { store->SetFloat(InterfaceOptions::kWindowScaleKey, scale); });
        if (snapshot)
            interface->startSnapshot(quit);
        else if (auto code = interface->start(quit))
            exitCode = *code;
        engine.setIdleTickNeeded(KelvoAppEngine::IdleTickNeed::Screen, true);
    }

    signals.onStop([&](int) {
        // A live run ends normally on a signal; an offline render or a mixdown has not
        // written its file.
        if (options.offline)
            err << "tonewell: stopped before the end of " << options.inputPath << "; "
                << OutputLeft(options.outputPath, outputExisted) << "\n";
        else if (mixdown)
            err << "tonewell: stopped before the end of the mixdown; "
                << OutputLeft(options.mixdownPath, mixdownExisted) << "\n";
        quit(options.offline || mixdown ? kExitFailure : 0);
    });

    if (!exitCode)
        juce::MessageManager::getInstance()->runDispatchLoop();
    signals.onStop({});
    mixdown.reset();
    interface.reset();
    // The screens go with the delegate, before the engine whose services they hold (an account
    // check still running at the end lets go of the upload service's manager).
    if (window)
        window->setRootViewController(nullptr);
    engine.setIdleTickNeeded(KelvoAppEngine::IdleTickNeed::Screen, false);

    // Orderly shutdown: the device stops, the project and pending settings are written,
    // then everything goes.
    engine.stop();
    if (auto* studio = engine.multiTrax(); studio != nullptr && !studio->DocumentClose())
        err << "tonewell: the project " << studio->GetDocumentName().toStdString() << " could not be saved\n";
    engine.flushPendingSave();
    // A settings file that could not be read was reported at start and is left alone.
    if (!defaults->Synchronize() && !defaults->RefusesToSave())
        err << "tonewell: the settings could not be saved\n";
    delegate.reset();
    KelvoAppEngine::releaseShared().reset();
    return exitCode.value_or(0);
}

} // namespace TonewellProgram
