/*
 * Fetches and draws images for the rig screens, styles their phone strips and passes log lines to
 * a replaceable sink. A missing image is logged and handed on as a null image, which scaled and
 * composite both accept.
 */
#include "Application/Sources/Units/RigScreenSupport.h"

#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "Platform/UI/Drawing/ImageContext.h"

#include <iostream>

namespace RigScreens {

using namespace Platform::UI;

namespace {

// A function static is ready for the first caller, even one that logs during start-up.
LogSink& sink()
{
    static LogSink installed = [](const std::string& line) { std::cerr << "tonewell: " << line << '\n'; };
    return installed;
}

} // namespace

Image imageNamed(const std::string& name)
{
    Image image = UXImageCache::imageNamed(name);
    if (image.isNull())
        log("no image " + name);
    return image;
}

Image scaled(const Image& image, Size size)
{
    if (image.isNull())
        return image;
    ImageContext context(size, image.scale());
    context.canvas().drawImage(image, Rect(Point{}, size));
    return context.makeImage();
}

void applyPhoneStripLook(UXSelector& strip)
{
    strip.setItemsSeparation(1.0f);
    strip.setDrawLabelsShadow(true);
    strip.setLabelsColors(Color::white(176.0f / 255.0f), Color::white(0.08f));
}

Font phoneStripFont() { return Font::named("HelveticaNeue-Bold", 11); }

Image composite(const Image& top, const Image& base, Point at)
{
    // Without a base there is no size to draw into, so top comes back as it is; without top the
    // result is a plain copy of base.
    if (base.isNull())
        return top;
    ImageContext context(base.size(), base.scale());
    context.canvas().drawImage(base, Rect(Point{}, base.size()));
    if (!top.isNull())
        context.canvas().drawImage(top, Rect(at, top.size()));
    return context.makeImage();
}

LogSink setLogSink(LogSink next)
{
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

void log(const std::string& line)
{
    // An empty function may be installed and silences the log; calling it would throw.
    if (sink())
        sink()(line);
}

} // namespace RigScreens
