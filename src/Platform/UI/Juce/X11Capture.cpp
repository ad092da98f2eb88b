/*
 * Reads a window's current pixels from the X server into an opaque image. It opens a display
 * connection of its own for each grab, asks for the window's size, fetches that area and converts
 * it pixel by pixel. Every return after the connection opens closes it first, and a failure yields
 * an image without a body.
 */
#include "Platform/UI/Juce/X11Capture.h"

#include "Platform/UI/Juce/ImageBody.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Platform::UI {

namespace {

// Where a channel's mask puts its eight bits.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    // A mask of 0xff0000 gives 16. An empty mask gives 0, as the test for zero keeps the loop from
    // running forever.
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

Image X11Capture::grab(unsigned long windowId, float scale, std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return Image();
    };
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return fail("no X display to read the window from");
    XSync(display, False);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, windowId, &attributes) == 0 || attributes.width <= 0 || attributes.height <= 0) {
        XCloseDisplay(display);
        return fail("the window cannot be read");
    }
    XImage* pixels = XGetImage(display, windowId, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (pixels == nullptr) {
        XCloseDisplay(display);
        return fail("the X server gave no pixels for the window");
    }
    const int rs = shiftOf(pixels->red_mask), gs = shiftOf(pixels->green_mask), bs = shiftOf(pixels->blue_mask);
    juce::Image image(juce::Image::ARGB, attributes.width, attributes.height, false, juce::SoftwareImageType());
    {
        juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long p = XGetPixel(pixels, x, y);
                auto* d = reinterpret_cast<juce::PixelARGB*>(out.getPixelPointer(x, y));
                // The cast keeps the low eight bits after the shift, dropping higher channels:
                // 0x336699 shifted by 8 is 0x3366, which leaves 0x66. Alpha is fixed at 255, so
                // the colours need no premultiplying.
                d->setARGB(255, static_cast<juce::uint8>(p >> rs), static_cast<juce::uint8>(p >> gs),
                           static_cast<juce::uint8>(p >> bs));
            }
    }
    // The pixels have all been copied by now, so the X image can go before the connection.
    XDestroyImage(pixels);
    XCloseDisplay(display);
    auto body = std::make_shared<Image::Body>();
    body->image = image;
    body->scale = scale;
    return Image(std::move(body));
}

} // namespace Platform::UI
