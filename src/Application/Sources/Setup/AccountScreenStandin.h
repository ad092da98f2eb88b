#pragma once
// Stand-in for the recorder's account screens (FTP and the upload service) that the setup
// page opens, until the sharing screens exist: a titled page with a Done button that
// closes it, however it was shown.

#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class AccountScreenStandin final : public Platform::UI::ViewController {
public:
    explicit AccountScreenStandin(const std::string& title);
    std::string className() const override { return "AccountScreenStandin"; }
    void loadView() override;

    // Dismissed when presented, else taken off its navigation controller.
    void onDone(Platform::UI::Control* = nullptr);
    std::shared_ptr<Platform::UI::Button> doneButton;
};
