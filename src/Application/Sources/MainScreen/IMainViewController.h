#pragma once
// What panels ask of the main screen. The main screen's controller implements it; panel
// tests use a fake.

#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class UXButton;
class UXSelector;
namespace Platform::UI {
class ImageView;
}

class IMainViewController {
public:
    virtual ~IMainViewController() = default;

    // The main screen's root view, over which panels, masks and progress views are placed.
    virtual Platform::UI::View::Ptr view() = 0;

    // Rig screens: the instant-value display and its link (held weakly), the section
    // selector of the phone's pages, and the picture behind the tablet's amp.
    virtual void setInstantLinkObject(const std::shared_ptr<UXButton>& control) = 0;
    virtual std::shared_ptr<UXButton> getInstantLinkObject() = 0;
    virtual void displayInstantValue(const std::string& text) = 0;
    virtual std::shared_ptr<UXSelector> mainSelector() = 0;
    virtual std::shared_ptr<Platform::UI::ImageView> ampBackground() = 0;
};
