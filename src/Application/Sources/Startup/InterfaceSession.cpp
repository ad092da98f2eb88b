/*
 * Runs the interface either live in a window host or as one picture drawn straight from the window
 * object. start() reads the script, opens the host, then sets the script player and the screenshot
 * going; startSnapshot() needs no host. Both kinds of picture go through whenReady(), which polls
 * on the main run loop. A scale keeper has to be set before start(), which is where the host
 * receives it.
 */
#include "Application/Sources/Startup/InterfaceSession.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Script/UiScriptPlayer.h"
#include "Platform/UI/Views/Window.h"
#include "Platform/UI/Views/Renderer.h"

#include <fstream>
#include <iterator>

using namespace Platform::UI;

InterfaceSession::InterfaceSession(const InterfaceOptions& options, std::shared_ptr<Window> window,
                                   std::shared_ptr<ViewController> root, std::function<bool()> ready, std::ostream& err)
    : options_(options), ready_(std::move(ready)), err_(err), window_(std::move(window))
{
    window_->setRootViewController(std::move(root));
}

InterfaceSession::~InterfaceSession()
{
    // The player's callback uses host_, so the player goes first. The waiting run loop calls hold
    // this object's pointer and must not outlive it.
    player_.reset();
    host_.reset();
    Platform::RunLoop::main().cancelPerforms(this);
}

void InterfaceSession::whenReady(std::function<void()> then)
{
    auto& loop = Platform::RunLoop::main();
    // Set at the first ask only, so that later polls measure against the same start and the
    // timeout can be reached.
    if (!readySince_)
        readySince_ = loop.now();
    // A screen that never gets ready is drawn as it stands after the timeout.
    if (!ready_ || ready_() || loop.now() - *readySince_ >= kReadyTimeoutSeconds) {
        then();
        return;
    }
    // Each poll hands the continuation on to the next one, so a waiting picture has one call
    // pending at a time.
    loop.performAfter(kReadyPollSeconds, this, 0,
                      [this, then = std::move(then)]() mutable { whenReady(std::move(then)); });
}

void InterfaceSession::startSnapshot(std::function<void(int)> quit)
{
    whenReady([this, quit] {
        std::string error;
        if (!Renderer::snapshotUpright(*window_, options_.windowScale).writePng(options_.snapshotPath, &error)) {
            err_ << "tonewell: " << error << "\n";
            quit(1);
            return;
        }
        quit(0);
    });
}

// Needs host_, so it can be called only after start() has created it.
bool InterfaceSession::shot(const std::string& file)
{
    std::string error;
    const Image image = host_->capture(&error);
    if (image.isNull() || !image.writePng(file, &error)) {
        err_ << "tonewell: no screenshot in " << file << ": " << error << "\n";
        return false;
    }
    return true;
}

std::optional<int> InterfaceSession::start(std::function<void(int)> quit)
{
    // The script is read and parsed before the host exists, so a bad one ends the run without a
    // window appearing.
    std::vector<UiScriptStep> steps;
    if (!options_.scriptPath.empty()) {
        std::ifstream in(options_.scriptPath, std::ios::binary);
        if (!in) {
            err_ << "tonewell: cannot read the interface script " << options_.scriptPath << "\n";
            return kExitScript;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        steps = UiScript::parse(text, error);
        if (!error.empty()) {
            err_ << "tonewell: " << options_.scriptPath << ":" << error << "\n";
            return kExitScript;
        }
    }
    host_ = std::make_unique<WindowHost>(window_, options_.windowScale, "Tonewell", WindowPresentation::Upright);
    host_->setOnClose([quit] { quit(0); });
    if (keepScale_)
        host_->setOnScaleChanged(keepScale_);
    // A script without steps gets no player, and the window stays open as if no script had been
    // given.
    if (!steps.empty()) {
        // A shot that fails inside a script is reported by shot() but the script goes on; for
        // --screenshot the same failure becomes exit code 1.
        player_ = std::make_unique<UiScriptPlayer>(
            window_, std::move(steps),
            UiScriptPlayer::Callbacks{[this](const std::string& f) { shot(f); }, [quit] { quit(0); }});
        player_->start();
    }
    if (!options_.screenshotPath.empty())
        whenReady([this, quit] {
            // The delay comes on top of the wait: a screen that never gets ready is taken after
            // about 30 + 0.5 seconds.
            Platform::RunLoop::main().performAfter(kScreenshotDelaySeconds, this, 0,
                                                   [this, quit] { quit(shot(options_.screenshotPath) ? 0 : 1); });
        });
    return std::nullopt;
}
