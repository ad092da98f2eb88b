#include "Platform/UI/Juce/Host/WindowHost.h"

#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Juce/CanvasBody.h"
#include "Platform/UI/Juce/X11Capture.h"
#include "Platform/UI/Services/Application.h"
#include "Platform/UI/Views/Renderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Xlib names a macro KeyPress; the key type keeps a name of its own.
using JuceKeyPress = juce::KeyPress;

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

// Without a window manager some window properties name atoms the server lacks; Xlib's
// default would end the program over them, so errors are ignored as a full application's
// X setup ignores them.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

void prepareXlib()
{
    static const bool prepared = [] {
        XInitThreads();
        XSetErrorHandler(ignoreXError);
        return true;
    }();
    (void)prepared;
}

class Surface final : public juce::Component {
public:
    Surface(std::shared_ptr<Window> window, float scale, WindowPresentation presentation)
        : window_(std::move(window)), scale_(scale), presentation_(presentation)
    {
        fitToInterface();
        setOpaque(true);
        setWantsKeyboardFocus(true);
    }

    void paint(juce::Graphics& g) override
    {
        // The interface at its scale, centred on the background colour the surface shows
        // around it when the user's window has another aspect.
        g.fillAll(juce::Colours::black);
        g.addTransform(juce::AffineTransform::scale(scale_).translated(offset_.x, offset_.y));
        const auto clip = g.getClipBounds();
        Canvas canvas(std::make_unique<Canvas::Body>(g, AffineTransform::scale(scale_, scale_)));
        canvas.concat(toSurface_);
        canvas.fillRect(window_->bounds(), Color::white(0));
        Renderer::renderWindow(
            *window_, canvas,
            toWindow_.apply(Rect(static_cast<float>(clip.getX()), static_cast<float>(clip.getY()),
                                 static_cast<float>(clip.getWidth()), static_cast<float>(clip.getHeight()))));
    }

    void repaintDirty()
    {
        window_->layoutIfPending();
        if (presentation_ == WindowPresentation::Upright && window_->orientation() != shownOrientation_)
            fitToInterface();
        if (!window_->needsDisplay())
            return;
        const Rect r = toSurface_.apply(window_->takeDirtyRegion());
        const int x0 = static_cast<int>(std::floor(r.minX() * scale_ + offset_.x)),
                  y0 = static_cast<int>(std::floor(r.minY() * scale_ + offset_.y));
        const int x1 = static_cast<int>(std::ceil(r.maxX() * scale_ + offset_.x)),
                  y1 = static_cast<int>(std::ceil(r.maxY() * scale_ + offset_.y));
        repaint(x0, y0, x1 - x0, y1 - y0);
    }

    void mouseDown(const juce::MouseEvent& e) override
    {
        grabKeyboardFocus();
        window_->touchBegan(0, toPoints(e));
    }
    void mouseDrag(const juce::MouseEvent& e) override { window_->touchMoved(0, toPoints(e)); }
    void mouseUp(const juce::MouseEvent& e) override { window_->touchEnded(0, toPoints(e)); }
    // One wheel event is one notch; Shift turns finely. Ctrl with the wheel is left for zoom.
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override
    {
        if (e.mods.isCtrlDown())
            return;
        // Some systems give a Shift-turned wheel as a sideways one.
        const float delta = wheel.deltaY != 0 ? wheel.deltaY : wheel.deltaX;
        const int notches = (delta > 0 ? 1 : delta < 0 ? -1 : 0) * (wheel.isReversed ? -1 : 1);
        window_->wheel(toPoints(e), notches, e.mods.isShiftDown());
    }

    // The computer's keyboard stands in for the on-screen one.
    bool keyPressed(const JuceKeyPress& key) override
    {
        if (key.isKeyCode(JuceKeyPress::returnKey))
            window_->pressReturn();
        else if (key.isKeyCode(JuceKeyPress::backspaceKey))
            window_->deleteBackward();
        else if (key.getModifiers().isCtrlDown() && (key.getKeyCode() == 'M' || key.getKeyCode() == 'm'))
            Application::shared().sendMemoryWarning();
        else if (const juce::juce_wchar c = key.getTextCharacter(); c >= 32 && !key.getModifiers().isCtrlDown())
            window_->insertText(juce::String::charToString(c).toStdString());
        else
            return false;
        return true;
    }

    // The user resized the window: the interface takes the largest scale that shows it whole.
    void resized() override
    {
        const Size size = shownSize();
        if (!(size.width > 0 && size.height > 0) || getWidth() <= 0 || getHeight() <= 0)
            return;
        const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
        scale_ = std::min(w / size.width, h / size.height);
        offset_ = {(w - size.width * scale_) / 2, (h - size.height * scale_) / 2};
        window_->invalidate(window_->bounds());
        if (onScale)
            onScale(scale_);
    }

    float scale() const { return scale_; }
    std::function<void(float)> onScale;

private:
    Size shownSize() const
    {
        return presentation_ == WindowPresentation::Upright ? window_->uprightSize() : window_->bounds().size;
    }

    // The surface takes the size of what it shows, and the window is told it all needs drawing.
    void fitToInterface()
    {
        shownOrientation_ = window_->orientation();
        const bool upright = presentation_ == WindowPresentation::Upright;
        toSurface_ = upright ? window_->uprightTransform() : AffineTransform::identity();
        toWindow_ = toSurface_.inverted().value_or(AffineTransform::identity());
        const Size size = shownSize();
        offset_ = {};
        setSize(static_cast<int>(std::lround(size.width * scale_)),
                static_cast<int>(std::lround(size.height * scale_)));
        window_->invalidate(window_->bounds());
    }

    // Turned, a pixel's corner would land on the screen's far edge, outside it: an upright
    // surface takes the pixel's centre.
    Point toPoints(const juce::MouseEvent& e) const
    {
        const float centre = presentation_ == WindowPresentation::Upright ? 0.5f : 0.0f;
        return toWindow_.apply(
            Point{(e.position.x - offset_.x + centre) / scale_, (e.position.y - offset_.y + centre) / scale_});
    }

    std::shared_ptr<Window> window_;
    float scale_;
    Point offset_; // where the interface's corner stands in the surface, in pixels
    WindowPresentation presentation_;
    InterfaceOrientation shownOrientation_ = InterfaceOrientation::Portrait;
    AffineTransform toSurface_, toWindow_;
};

class HostWindow final : public juce::DocumentWindow {
public:
    static constexpr int kSmallestSide = 120;

    HostWindow(const std::string& title, Surface* surface)
        : juce::DocumentWindow(title, juce::Colours::black, juce::DocumentWindow::closeButton, true)
    {
        setUsingNativeTitleBar(true);
        setContentNonOwned(surface, true);
        // Resized by its border; the interface scales to fit, keeping its aspect.
        setResizable(true, false);
        setResizeLimits(kSmallestSide, kSmallestSide, 1 << 14, 1 << 14);
        setTopLeftPosition(0, 0);
        setVisible(true);
    }
    void closeButtonPressed() override
    {
        if (onClose)
            onClose();
    }
    std::function<void()> onClose;
};

} // namespace

struct WindowHost::Body {
    std::shared_ptr<Window> window;
    std::unique_ptr<Surface> surface;
    std::unique_ptr<HostWindow> host;
    // One frame at a time, scheduled when the window first becomes dirty after a paint.
    Platform::Timer frame;
    double lastPaint = -1.0;

    void scheduleFrame()
    {
        if (frame.isRunning())
            return;
        const double now = RunLoop::main().now();
        const double wait = std::max(0.0, lastPaint + 1.0 / Constants::kDisplayRefreshHz - now);
        frame.start(wait, false, [this] { paintFrame(); });
    }
    void paintFrame()
    {
        lastPaint = RunLoop::main().now();
        surface->repaintDirty();
    }
};

WindowHost::WindowHost(std::shared_ptr<Window> window, float windowScale, const std::string& title,
                       WindowPresentation presentation)
    : body_(std::make_unique<Body>())
{
    prepareXlib();
    body_->window = window;
    Application::shared().addWindow(window);
    body_->surface = std::make_unique<Surface>(window, windowScale, presentation);
    body_->host = std::make_unique<HostWindow>(title, body_->surface.get());
    Body* body = body_.get();
    window->setDirtyListener([body] { body->scheduleFrame(); });
    window->invalidate(window->bounds());
    body->scheduleFrame();
}

WindowHost::~WindowHost()
{
    body_->window->setDirtyListener({});
    body_->frame.stop();
    body_->host.reset();
    Application::shared().removeWindow(body_->window.get());
}

void WindowHost::repaintNow()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    body_->surface->repaintDirty();
    if (auto* peer = body_->surface->getPeer())
        peer->performAnyPendingRepaintsNow();
}

Image WindowHost::capture(std::string* error)
{
    repaintNow();
    return X11Capture::grab(nativeWindowId(), body_->surface->scale(), error);
}

unsigned long WindowHost::nativeWindowId() const
{
    auto* peer = body_->host->getPeer();
    return peer ? reinterpret_cast<unsigned long>(peer->getNativeHandle()) : 0;
}

void WindowHost::setOnClose(std::function<void()> onClose) { body_->host->onClose = std::move(onClose); }

void WindowHost::setOnScaleChanged(std::function<void(float)> onScale) { body_->surface->onScale = std::move(onScale); }

float WindowHost::scale() const { return body_->surface->scale(); }

} // namespace Platform::UI
