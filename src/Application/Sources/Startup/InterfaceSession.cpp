#include "Application/Sources/Startup/InterfaceSession.h"

#include "Application/Sources/Startup/EditionNameController.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Juce/WindowHost.h"
#include "Platform/UI/Script/UiScriptPlayer.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Renderer.h"

#include <fstream>
#include <iterator>

using namespace Platform::UI;

InterfaceSession::InterfaceSession(const InterfaceOptions& options, const Platform::DeviceInfo& device,
                                   const std::string& edition, Platform::NotificationCenter& notices, std::ostream& err)
    : options_(options), err_(err), window_(makeWindow(device, edition, &notices))
{
}

InterfaceSession::~InterfaceSession()
{
    player_.reset();
    host_.reset();
    Platform::RunLoop::main().cancelPerforms(this);
}

std::shared_ptr<Window> InterfaceSession::makeWindow(const Platform::DeviceInfo& device, const std::string& edition,
                                                     Platform::NotificationCenter* notices)
{
    auto window = Window::make(DeviceProfile::fromDevice(device), notices);
    window->setRootViewController(std::make_shared<EditionNameController>(edition));
    return window;
}

int InterfaceSession::writeSnapshot(const InterfaceOptions& options, const Platform::DeviceInfo& device,
                                    const std::string& edition, std::ostream& err)
{
    auto window = makeWindow(device, edition, nullptr);
    std::string error;
    if (!Renderer::snapshot(*window, options.windowScale).writePng(options.snapshotPath, &error)) {
        err << "tonewell: " << error << "\n";
        return 1;
    }
    return 0;
}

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
    host_ = std::make_unique<WindowHost>(window_, options_.windowScale, "Tonewell");
    host_->setOnClose([quit] { quit(0); });
    if (!steps.empty()) {
        player_ = std::make_unique<UiScriptPlayer>(
            window_, std::move(steps),
            UiScriptPlayer::Callbacks{[this](const std::string& f) { shot(f); }, [quit] { quit(0); }});
        player_->start();
    }
    if (!options_.screenshotPath.empty())
        Platform::RunLoop::main().performAfter(kScreenshotDelaySeconds, this, 0,
                                               [this, quit] { quit(shot(options_.screenshotPath) ? 0 : 1); });
    return std::nullopt;
}
