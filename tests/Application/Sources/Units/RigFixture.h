#pragma once
// Rig slots with the catalogue's panels on the generated layouts, loaded strictly, in a
// headless window on the virtual clock, against the scripted engine and main screen.

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/AmpViewController.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Application/Sources/Units/StompViewController.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace RigTest {

class Rig {
public:
    // model: "pad", "phone" (4-inch) or "phone35"; edition: an app identifier.
    explicit Rig(const std::string& model = "pad", const std::string& edition = "tonewellpadfull")
        : host_(model), images_({Platform::UI::generatedResources() / "images"}, model == "pad"),
          loader_({Platform::UI::generatedResources() / "layouts"}, &images_, true)
    {
        RigScreens::ensureClassesRegistered();
        Platform::UI::LayoutLoader::install(&loader_);
        loader_.setErrorHandler([this](const std::string& line) { log.push_back(line); });
        previousLog_ = RigScreens::setLogSink([this](const std::string& line) { log.push_back(line); });
        // Each rig writes its frame files into a folder of its own, removed with it.
        static int rigs = 0;
        frames_ = std::filesystem::temp_directory_path() /
                  ("rig-frames-" + std::to_string(::getpid()) + "-" + std::to_string(++rigs));
        std::filesystem::create_directories(frames_);
        previousSources_ = UXSharedMappedImages::shared().sources();
        UXImageSources sources;
        sources.imageFolders = {Platform::UI::generatedResources() / "images"};
        sources.frameFiles = {frames_, frames_};
        sources.tablet = model == "pad";
        sources.log = [this](const std::string& line) { log.push_back(line); };
        UXSharedMappedImages::shared().setSources(sources);
        engine.parameterDisplay = "12.5 ms";
        product = std::make_shared<ProductUI>(edition, *Platform::DeviceInfo::Named(model));
        root_ = std::make_shared<Platform::UI::ViewController>();
        host_.setRoot(root_);
    }
    ~Rig()
    {
        UXSharedMappedImages::shared().flushCache();
        UXSharedMappedImages::shared().setSources(previousSources_);
        RigScreens::setLogSink(previousLog_);
        Platform::UI::LayoutLoader::install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(frames_, ignored);
    }

    // A unit of the section, loaded and in the window at (0, 0).
    template <typename Unit>
    std::shared_ptr<Unit> unit(int section)
    {
        auto made = std::make_shared<Unit>();
        made->initUnit(section, {0, 0}, product);
        made->setMainViewController(main);
        root_->view()->addSubview(made->view());
        return made;
    }
    std::shared_ptr<StompViewController> stomp(int section = 1) { return unit<StompViewController>(section); }
    std::shared_ptr<AmpViewController> amp() { return unit<AmpViewController>(5); }

    // Touches a selector item's button by model and lets both 0.1 s delays pass.
    void choose(UnitViewController& unit, int model)
    {
        unit.selectorTouched(model);
        host_.advance(0.15);
    }
    // The centre of a view, moved by (dx, dy) in the view's own coordinates, in window
    // coordinates.
    static Platform::UI::Point centreOf(const Platform::UI::View& view, float dx = 0, float dy = 0)
    {
        const auto bounds = view.bounds();
        return view.convertPointTo({bounds.midX() + dx, bounds.midY() + dy}, nullptr);
    }

    TestSupport::UI::Host& host() { return host_; }
    // Layouts of that folder take precedence over the generated ones from now on.
    void preferLayoutsFrom(const std::filesystem::path& folder)
    {
        fixtureLoader_ = std::make_unique<Platform::UI::LayoutLoader>(
            std::vector<std::filesystem::path>{folder, Platform::UI::generatedResources() / "layouts"}, &images_, true);
        fixtureLoader_->setErrorHandler([this](const std::string& line) { log.push_back(line); });
        Platform::UI::LayoutLoader::install(fixtureLoader_.get());
    }
    // What the engine holds for (section, parameter) and (section, trim).
    float parameter(int section, int index) { return engine.parameters[{section, index}]; }
    float trim(int section, int index) { return engine.trims[{section, index}]; }

    TestSupport::UI::FakeAppEngine engine;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    std::shared_ptr<ProductUI> product;
    std::vector<std::string> log;

private:
    TestSupport::UI::Host host_;
    Platform::UI::ImageStore images_;
    Platform::UI::LayoutLoader loader_;
    std::unique_ptr<Platform::UI::LayoutLoader> fixtureLoader_;
    RigScreens::LogSink previousLog_;
    UXImageSources previousSources_;
    std::filesystem::path frames_;
    std::shared_ptr<Platform::UI::ViewController> root_;
};

} // namespace RigTest
