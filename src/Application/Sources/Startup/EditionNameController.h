#pragma once
// The root screen until the main screen exists: the edition's name in the middle of a dark
// background, kept centred when the interface turns.

#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <string>

class EditionNameController : public Platform::UI::ViewController {
public:
    explicit EditionNameController(std::string edition) : edition_(std::move(edition)) {}

    std::string className() const override { return "EditionNameController"; }
    void viewDidLoad() override;
    const std::shared_ptr<Platform::UI::Label>& nameLabel() const { return label_; }

private:
    std::string edition_;
    std::shared_ptr<Platform::UI::Label> label_;
};
