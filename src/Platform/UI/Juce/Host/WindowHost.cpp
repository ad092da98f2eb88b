#include "Platform/UI/Juce/Host/WindowHost.h"

#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Juce/CanvasBody.h"
#include "Platform/UI/Juce/X11Capture.h"
#include "Platform/UI/Services/Application.h"
#include "Platform/UI/Views/NativeSurface.h"
#include "Platform/UI/Views/Renderer.h"

// JUCE's own X11 layer, to hand the peer the completions of its last frames as its refresh
// timer would.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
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

// JUCE's window peer runs a timer at the display's refresh rate (100 Hz where the display
// names none) only to hand out the repaints asked for since the last tick; with a meter moving
// it woke two threads of ours hundreds of times a second to find nothing asked. The host
// paints its own frames when the interface changed, so the peer made from here on ticks
// once a second: the rate it reads is the displays' own, set before the peer exists.
void slowPeerRefreshTimer()
{
    auto& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
    for (auto& display : displays.displays)
        display.verticalFrequencyHz = 1.0;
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
        painted_ = true;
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

    // Asks the peer to repaint what changed; true when something was asked.
    bool repaintDirty()
    {
        window_->layoutIfPending();
        if (presentation_ == WindowPresentation::Upright && window_->orientation() != shownOrientation_)
            fitToInterface();
        if (!window_->needsDisplay())
            return false;
        const Rect r = toSurface_.apply(window_->takeDirtyRegion());
        const int x0 = static_cast<int>(std::floor(r.minX() * scale_ + offset_.x)),
                  y0 = static_cast<int>(std::floor(r.minY() * scale_ + offset_.y));
        const int x1 = static_cast<int>(std::ceil(r.maxX() * scale_ + offset_.x)),
                  y1 = static_cast<int>(std::ceil(r.maxY() * scale_ + offset_.y));
        repaint(x0, y0, x1 - x0, y1 - y0);
        return true;
    }

    // Paints what the peer was asked for now, as the peer's refresh timer would: the server's
    // word that its last frames are on the screen first, then what is left to paint. False when
    // the peer held it back (a frame still on its way), so it is still owed. Settled, it waits
    // for the server to take everything sent so far first.
    bool paintPending(bool settled)
    {
        auto* peer = getPeer();
        if (!peer)
            return true;
        auto* x11 = juce::XWindowSystem::getInstance();
        const auto handle = reinterpret_cast<::Window>(peer->getNativeHandle());
        if (settled) {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            XSync(x11->getDisplay(), False);
        }
        x11->processPendingPaintsForWindow(handle);
        takeExposes(x11->getDisplay(), handle, *peer);
        painted_ = false;
        peer->performAnyPendingRepaintsNow();
        return painted_;
    }

    // Reading the server's answers (the sync, the frames' completions) also reads whatever
    // else was waiting on the connection into Xlib's queue, where the event loop, woken by the
    // connection's socket, does not see it until the server sends something more: the region
    // the server asks to have painted when the window is mapped or uncovered stayed unpainted
    // until some later change of the interface. Those asks are taken here and painted with
    // this frame.
    static void takeExposes(::Display* display, ::Window handle, juce::ComponentPeer& peer)
    {
        for (;;) {
            XEvent event;
            {
                juce::XWindowSystemUtilities::ScopedXLock lock;
                if (!XCheckTypedWindowEvent(display, handle, Expose, &event))
                    return;
            }
            const auto& e = event.xexpose;
            const juce::Rectangle<double> asked(e.x, e.y, e.width, e.height);
            peer.repaint((asked / peer.getPlatformScaleFactor()).getSmallestIntegerContainer());
        }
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

    // A rectangle of window points in the surface's pixels, as paint draws it.
    Rect toPixels(const Rect& points) const
    {
        const Rect r = toSurface_.apply(points);
        return {r.minX() * scale_ + offset_.x, r.minY() * scale_ + offset_.y, r.width() * scale_, r.height() * scale_};
    }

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
    bool painted_ = false;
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
    // Frames left to try again when the peer held one back (or had nothing of ours to paint).
    int owed = 0;
    static constexpr int kRetries = 3;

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
        const bool asked = surface->repaintDirty();
        if (!asked && owed == 0)
            return;
        if (surface->paintPending(false))
            owed = 0;
        else
            owed = asked ? kRetries : owed - 1;
        if (owed > 0)
            scheduleFrame();
    }
};

WindowHost::WindowHost(std::shared_ptr<Window> window, float windowScale, const std::string& title,
                       WindowPresentation presentation)
    : body_(std::make_unique<Body>())
{
    prepareXlib();
    slowPeerRefreshTimer();
    body_->window = window;
    Application::shared().addWindow(window);
    body_->surface = std::make_unique<Surface>(window, windowScale, presentation);
    body_->host = std::make_unique<HostWindow>(title, body_->surface.get());
    Body* body = body_.get();
    window->setDirtyListener([body] { body->scheduleFrame(); });
    window->invalidate(window->bounds());
    body->scheduleFrame();
    Surface* surface = body_->surface.get();
    setNativeSurface(*window, {nativeWindowId(), [surface](const Rect& points) { return surface->toPixels(points); }});
}

WindowHost::~WindowHost()
{
    body_->window->setDirtyListener({});
    setNativeSurface(*body_->window, {});
    body_->frame.stop();
    body_->host.reset();
    Application::shared().removeWindow(body_->window.get());
}

void WindowHost::repaintNow()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    body_->surface->repaintDirty();
    body_->surface->paintPending(true);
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
