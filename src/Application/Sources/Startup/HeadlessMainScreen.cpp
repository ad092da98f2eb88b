/*
 * Drives the application engine without a window. The constructor hands this object to the engine
 * as its delegate, selects a default in each stomp slot and the amp, and arms a delayed playback;
 * engine events then arrive as callbacks that write a line to log_, and a route change may also
 * unmute the input. The engine and the stream are held by reference, so both must outlive this
 * object.
 */
#include "Application/Sources/Startup/HeadlessMainScreen.h"

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/MainScreen/MainScreenStartup.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"

#include <ostream>

HeadlessMainScreen::HeadlessMainScreen(KelvoAppEngine& engine, const ProductUI& product, std::ostream& log,
                                       std::function<void(bool)> onPlayback)
    : engine_(engine), log_(log), onPlayback_(std::move(onPlayback))
{
    // Passes this object on while its constructor is still running: a callback made from here
    // finds engine_ and log_ set, but playback_ still null.
    MainScreenStartup::startEngine(engine_, engine_, *this);
    // The stomp slots and the amp take the edition's defaults; the tuners stay as they are.
    namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
    // Both ends are included, so this covers sections 1 to 5.
    for (int section = Chain::kSectionStomp1; section <= Chain::kSectionAmp; ++section)
        engine_.selectInSection(section, product.defaultForSection(section));
    // Owned, so a run that ends before it fires leaves no timer behind.
    playback_ = std::make_unique<DelayedPlayback>([this] { postPlayback(); });
    if (auto* studio = engine_.multiTrax())
        studio->SetBounceInterface(this);
}

HeadlessMainScreen::~HeadlessMainScreen()
{
    // The pending playback goes first, since its callback runs postPlayback() on this object.
    playback_.reset();
    // Cleared only while it still points here, so that a screen registered later keeps its place.
    // The delegate below follows the same rule.
    if (auto* studio = engine_.multiTrax(); studio != nullptr && studio->GetBounceInterface() == this)
        studio->SetBounceInterface(nullptr);
    if (engine_.delegate() == this)
        engine_.setDelegate(nullptr);
}

void HeadlessMainScreen::startPlaybackNow() { playback_->playNow(); }

void HeadlessMainScreen::postPlayback()
{
    // Success is judged by asking the engine afterwards whether it plays; the log line and the
    // callback both report that answer.
    engine_.play();
    log_ << "delegate: playback " << (engine_.isPlaying() ? "started" : "did not start") << "\n";
    if (onPlayback_)
        onPlayback_(engine_.isPlaying());
}

void HeadlessMainScreen::applicationDidBecomeActive() { engine_.applicationDidBecomeActive(); }

void HeadlessMainScreen::applicationWillResignActive()
{
    // The engine's own background audio setting is read and handed back to it as the choice for
    // this change of state.
    engine_.applicationWillResignWithBackgroundAudio(engine_.backgroundAudio());
}

void HeadlessMainScreen::KelvoAudioRouteChanged()
{
    const std::string& in = engine_.currentInputRoute();
    const std::string& out = engine_.currentOutputRoute();
    log_ << "delegate: audio route in <" << in << "> out <" << out << ">\n";
    // The built-in microphone next to the loudspeaker howls: the input stays muted until
    // headphones or another route appear. Every other route lets the input through.
    if (in == "MicrophoneBuiltIn" && (out == "Speaker" || out == "Receiver")) {
        log_ << "delegate: input muted, plug in headphones to play\n";
        return;
    }
    // Reached, for example, by the built-in microphone with headphones, and by another input even
    // while the loudspeaker is the output.
    engine_.hardwareUnmute();
}

void HeadlessMainScreen::KelvoTiltChanged(float tilt) { log_ << "delegate: tilt " << tilt << "\n"; }

void HeadlessMainScreen::buffersizeChangeDetected()
{
    // The callback carries no size, so the current one is read from the engine; the tempo callback
    // below does the same.
    log_ << "delegate: buffer size " << engine_.getAudioBufferSize() << " frames\n";
}

void HeadlessMainScreen::onAppEngineUpdatedBpm() { log_ << "delegate: tempo " << engine_.getBpm() << " bpm\n"; }

void HeadlessMainScreen::onInterAppAudioConnectionChanged()
{
    log_ << "delegate: inter-app audio connection changed\n";
}

void HeadlessMainScreen::updateGUIForCNFXBypass() { log_ << "delegate: amp bypassed for a vocal effect\n"; }

void HeadlessMainScreen::onMidiGuiLearnStarted() { log_ << "delegate: MIDI learn started\n"; }

void HeadlessMainScreen::onMidiGuiLearnSuccess() { log_ << "delegate: MIDI learn done\n"; }

void HeadlessMainScreen::onMidiGuiSectionParameterChanged(int section, int parameter)
{
    log_ << "delegate: MIDI changed section " << section << " parameter " << parameter << "\n";
}

void HeadlessMainScreen::onMidiGuiSectionParameterAutomated(int section, int parameter)
{
    log_ << "delegate: MIDI automated section " << section << " parameter " << parameter << "\n";
}

void HeadlessMainScreen::onMidiProgramChange(int program)
{
    log_ << "delegate: MIDI program change " << program << "\n";
}

void HeadlessMainScreen::onMidiGuiSettingParameter(int setting, float value)
{
    log_ << "delegate: MIDI global control " << setting << " value " << value << "\n";
}

void HeadlessMainScreen::loadPresetFailedWithError(const std::string& error)
{
    log_ << "delegate: preset not loaded: " << error << "\n";
}

void HeadlessMainScreen::disableGuiForBounce(bool disable)
{
    // There is no window to cover, so the state is kept for isDisabledForBounce() to report.
    disabledForBounce_ = disable;
    log_ << "delegate: " << (disable ? "Optimizing..." : "optimized, interface enabled") << "\n";
}
