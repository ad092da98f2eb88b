#pragma once
// What the widget tests share: a target that records the events it is sent, in order,
// test-made film strips, and a folder of named images the kit loads from.

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"
#include "Support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace WidgetTest {

class Recorder : public Platform::UI::Responder {
public:
    std::string className() const override { return "WidgetTestRecorder"; }
    std::vector<std::string> events;

    static std::shared_ptr<Recorder> listenTo(Platform::UI::Control& control)
    {
        static const bool registered = [] {
            auto& registry = Platform::UI::ClassRegistry::shared();
            registry.defineClass("WidgetTestRecorder", "Responder");
            for (const char* name : {"down:", "up:", "changed:"})
                registry.addAction("WidgetTestRecorder", name,
                                   [name](Platform::UI::Responder& target, Platform::UI::Control*) {
                                       static_cast<Recorder&>(target).events.emplace_back(
                                           std::string(name, std::string(name).size() - 1));
                                   });
            return true;
        }();
        (void)registered;
        auto recorder = std::make_shared<Recorder>();
        control.addTarget(recorder, "down:", Platform::UI::kTouchDown);
        control.addTarget(recorder, "up:", Platform::UI::kTouchUpInside);
        control.addTarget(recorder, "changed:", Platform::UI::kValueChanged);
        return recorder;
    }
};

// A strip of `frames` frames of 10 x 10 points in one column, and its sample.
inline Platform::UI::Image sample() { return Platform::UI::Image::filled(10, 10, 1, Platform::UI::Color::white(1)); }
inline Platform::UI::Image strip(int frames)
{
    return Platform::UI::Image::filled(10, 10 * frames, 1, Platform::UI::Color::white(0.5f));
}

// PNG files in a fresh folder, installed as the kit's only image folder while this lives.
class ImageFolder {
public:
    ImageFolder() : previous_(UXSharedMappedImages::shared().sources())
    {
        UXImageSources sources = previous_;
        sources.imageFolders = {folder_.Path()};
        UXSharedMappedImages::shared().setSources(sources);
    }
    ~ImageFolder() { UXSharedMappedImages::shared().setSources(previous_); }
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;

    // A blank image of one colour under the file name.
    void add(const std::string& file, int width, int height, Platform::UI::Color color)
    {
        Platform::UI::Image::filled(width, height, 1, color).writePng(folder_ / file);
    }

private:
    TestSupport::TempFolder folder_;
    UXImageSources previous_;
};

} // namespace WidgetTest
