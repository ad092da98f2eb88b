#pragma once
// The start-up splash: the edition's picture over the whole screen with a spinner, shown
// until the interface and the last project are ready. A missing picture leaves it black.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <string>

class InfoViewController final : public Platform::UI::ViewController {
public:
    // Finds a picture by resource name (a null image when there is none).
    using PictureSource = std::function<Platform::UI::Image(const std::string& name)>;

    // The view covers `screen` (the full screen of the device).
    InfoViewController(Platform::UI::Rect screen, bool tablet, bool fourInch, std::string productClass,
                       PictureSource pictures);
    std::string className() const override { return "InfoViewController"; }
    void loadView() override;
    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override;

    const std::string& pictureName() const { return pictureName_; }
    const std::shared_ptr<Platform::UI::ImageView>& background() const { return background_; }
    const std::shared_ptr<Platform::UI::ActivityIndicator>& loadingIndicator() const { return loadingIndicator_; }

private:
    Platform::UI::Rect screen_;
    bool tablet_;
    std::string pictureName_;
    PictureSource pictures_;
    std::shared_ptr<Platform::UI::ImageView> background_;
    std::shared_ptr<Platform::UI::ActivityIndicator> loadingIndicator_;
};
