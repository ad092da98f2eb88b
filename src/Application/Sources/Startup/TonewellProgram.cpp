#include "Application/Sources/Startup/TonewellProgram.h"

#include "Application/Sources/AppEngine/EditionRegistration.h"
#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Startup/InterfaceSession.h"
#include "Application/Sources/Startup/KelvoAppDelegate.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Startup/LaunchOptions.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/Folders/Folders.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace TonewellProgram {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr double kSignalPollSeconds = 0.05;

std::atomic<int> gStopSignal{0};

extern "C" void OnStopSignal(int signal) { gStopSignal.store(signal); }

// SIGINT and SIGTERM end the message loop in order instead of killing the program.
class StopSignals {
public:
    StopSignals()
    {
        gStopSignal.store(0);
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopSignals()
    {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }

private:
    struct sigaction oldInt_ {}, oldTerm_ {};
};

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool Readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return static_cast<bool>(file) && !std::filesystem::is_directory(path);
}

// The headless alert policy: TONEWELL_ALERT_ANSWER names the button index to press (0 is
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
    const LaunchOptions options = LaunchOptions::Parse(arguments, error);
    if (!error.empty()) {
        err << "tonewell: " << error << "\n";
        return kExitUsage;
    }
    if (options.help) {
        out << LaunchOptions::Usage();
        return 0;
    }
    const std::string edition = options.edition.empty() ? BundleInfo::kDefaultEdition : options.edition;
    if (!EditionRegistration::IsKnownEdition(edition)) {
        err << "tonewell: unknown edition \"" << edition << "\"\n";
        return kExitUsage;
    }
    if (options.offline && !Readable(options.inputPath)) {
        err << "tonewell: cannot read the input file " << options.inputPath << "\n";
        return kExitFailure;
    }
    std::string presetText;
    if (!options.presetPath.empty() && !ReadWholeFile(options.presetPath, presetText)) {
        err << "tonewell: cannot read the preset file " << options.presetPath << "\n";
        return kExitFailure;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    StopSignals signals;

    const Platform::Folders folders = Platform::Folders::FromEnvironment();
    NXFileManager files(folders);
    auto defaults = Platform::UserDefaults::OpenStandard(folders);
    Platform::HeadlessAlertSink alertSink(&err);
    UXDeferredAlert alerts(alertSink);
    alerts.setAnswerPolicy(AlertPolicyFromEnvironment());
    Platform::NotificationCenter notifications;

    KelvoAppServices services;
    services.defaults = defaults.get();
    services.files = &files;
    services.alerts = &alerts;
    services.notifications = &notifications;
    services.device = Platform::DeviceInfo::FromSettings(*defaults);
    // The option holds for this run only; the setting stays as the user left it.
    if (auto named = Platform::DeviceInfo::Named(options.idiom, services.device.IdentifierForVendor()))
        services.device = *named;
    // A drawing of the interface needs no sound.
    if (!options.ui.snapshotPath.empty())
        return InterfaceSession::writeSnapshot(options.ui, services.device, edition, err);
    services.edition = edition;

    // Set when the loop ends: why, and whether that was a failure.
    std::optional<int> exitCode;
    auto quit = [&exitCode](int code) {
        if (!exitCode)
            exitCode = code;
        juce::MessageManager::getInstance()->stopDispatchLoop();
    };

    AudioIOConfig& config = services.audioConfig;
    if (options.offline) {
        config.kind = AudioIOConfig::Kind::Offline;
        config.offline.inputPath = options.inputPath;
        config.offline.outputPath = options.outputPath;
        config.offline.tailSeconds = options.tailSeconds;
        config.offline.onFinished = [&quit, &err, &options](bool complete) {
            if (!complete)
                err << "tonewell: could not render " << options.inputPath << " into " << options.outputPath << "\n";
            // With a window the run lasts until the window closes or its script quits.
            if (!complete || !options.ui.window)
                quit(complete ? 0 : kExitFailure);
        };
    } else {
        config.kind = AudioIOConfig::Kind::Live;
        config.live.deviceType = options.device == "jack" ? "JACK" : options.device == "alsa" ? "ALSA" : "";
    }

    KelvoAppEngine::installShared(std::make_unique<KelvoAppEngine>(services));
    KelvoAppEngine& engine = KelvoAppEngine::shared();
    UploadAdapter upload;
    auto delegate = std::make_unique<KelvoAppDelegate>(engine, upload, err);

    delegate->didFinishLaunching([&](bool started) {
        if (!started) {
            std::string reason = engine.audioIO() ? engine.audioIO()->GetLastError() : std::string();
            err << "tonewell: the audio device cannot open" << (reason.empty() ? "" : ": " + reason) << "\n";
            quit(kExitFailure);
        }
    });
    delegate->applicationDidBecomeActive();

    if (!presetText.empty() && !engine.loadPresetFromXML(presetText, true)) {
        err << "tonewell: the preset file " << options.presetPath << " holds no preset\n";
        exitCode = kExitFailure;
    }
    for (const auto& set : options.parameters)
        engine.setParameter(set.parameter, set.position, set.section);
    if (options.bufferFrames)
        engine.setAudioBufferSize(options.bufferFrames);

    std::unique_ptr<InterfaceSession> interface;
    if (options.ui.window && !exitCode) {
        interface = std::make_unique<InterfaceSession>(options.ui, services.device, edition, notifications, err);
        if (auto code = interface->start(quit))
            exitCode = *code;
    }

    auto signalPoll = NXTimer::createOnTarget([&] {
        if (gStopSignal.load() == 0)
            return;
        // A live run ends normally on a signal; an offline one has not written its file.
        if (options.offline)
            err << "tonewell: stopped before the end of " << options.inputPath << "; " << options.outputPath << " is incomplete\n";
        quit(options.offline ? kExitFailure : 0);
    }, kSignalPollSeconds);
    signalPoll->run();

    if (!exitCode)
        juce::MessageManager::getInstance()->runDispatchLoop();
    signalPoll.reset();
    interface.reset();

    // Orderly shutdown: the device stops, pending settings are written, then everything goes.
    engine.stop();
    engine.flushPendingSave();
    if (!defaults->Synchronize())
        err << "tonewell: the settings could not be saved\n";
    delegate.reset();
    KelvoAppEngine::releaseShared().reset();
    return exitCode.value_or(0);
}

} // namespace TonewellProgram
