/*
 * Builds a two-column table of captions and values and fills the values from the main screen
 * engine. loadView() creates the labels and stores them in the public members, viewDidLoad()
 * starts a repeating timer on the main run loop, and each tick calls refreshGUI(), which asks the
 * engine again and rewrites the texts. The timer's callback holds a bare pointer to the
 * controller, so the destructor has to cancel it.
 */
#include "Application/Sources/MainScreen/AudioSettingsMonitorViewController.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

using namespace Platform::UI;

namespace {

constexpr float kRowHeight = 16, kCaptionWidth = 110, kValueWidth = 70, kFontSize = 11;

// Text longer than 63 characters is cut by snprintf, not written past the buffer. The format must
// take exactly one double.
std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

AudioSettingsMonitorViewController::~AudioSettingsMonitorViewController()
{
    // A tick after destruction would call refreshGUI() on a dead object; 0 means that no timer was
    // started.
    if (timer_)
        Platform::RunLoop::main().cancel(timer_);
}

void AudioSettingsMonitorViewController::loadView()
{
    ViewController::loadView();
    auto root = view();
    // Each row pairs a caption with the address of the member that is to receive its value label,
    // so one loop can create and assign the lot.
    const std::array<std::pair<const char*, LabelPtr*>, 8> rows{{{"HW rate", &sampleRateHW},
                                                                 {"Stream rate", &sampleRateStreamFormat},
                                                                 {"Asked rate", &sampleRateEngine},
                                                                 {"HW frames", &bufferSizeHW},
                                                                 {"Asked frames", &actualBufferSize},
                                                                 {"Load %", &cpuLoad},
                                                                 {"Peak load %", &maxCpuLoad},
                                                                 {"Engine frames", &bufferSizeEngine}}};
    float y = 0;
    for (const auto& [caption, label] : rows) {
        auto name = Label::make(Rect(0, y, kCaptionWidth, kRowHeight), caption);
        auto value = Label::make(Rect(kCaptionWidth, y, kValueWidth, kRowHeight));
        for (const auto& l : {name, value}) {
            l->setFont(Font::system(kFontSize));
            l->setTextColor(Color::white(1));
            root->addSubview(l);
        }
        *label = value;
        y += kRowHeight;
    }
    // A view that was given no size takes that of the table: 110 + 70 = 180 wide and 8 rows of 16
    // = 128 high.
    if (root->bounds().isEmpty())
        root->setFrame(Rect(0, 0, kCaptionWidth + kValueWidth, y));
}

void AudioSettingsMonitorViewController::viewDidLoad()
{
    timer_ = Platform::RunLoop::main().schedule(
        kRefreshSeconds, kRefreshSeconds, [this] { refreshGUI(); }, this);
    refreshGUI();
}

void AudioSettingsMonitorViewController::refreshGUI()
{
    // The labels exist only after loadView(), so an earlier call does nothing; testing one is
    // enough, since they are made together.
    if (!sampleRateHW)
        return;
    const auto& engine = IMainScreenEngine::shared();
    sampleRateHW->setText(formatted("%.01f", engine.sessionSampleRate()));
    sampleRateStreamFormat->setText(formatted("%.01f", engine.getStreamFormatSampleRate()));
    sampleRateEngine->setText(formatted("%.01f", engine.sessionPreferredSampleRate()));
    // Whole frames, rounded to the nearest: a block of 128 frames whose duration the device
    // reports a hair long is still 128.
    bufferSizeHW->setText(formatted("%.02f", std::round(engine.sessionBufferFrames())));
    actualBufferSize->setText(formatted("%.02f", std::round(engine.sessionPreferredBufferFrames())));
    // The engine gives the load as a fraction, so 0.25 is shown as "25.0".
    cpuLoad->setText(formatted("%.01f", static_cast<double>(engine.getCpuLoad()) * 100.0));
    maxCpuLoad->setText(formatted("%.01f", static_cast<double>(engine.getMaxCpuLoad()) * 100.0));
}
