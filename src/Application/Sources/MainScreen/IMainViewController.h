#pragma once
// What panels ask of the main screen. The main screen's controller implements it; panel
// tests use a fake.

#include "Platform/UI/Views/View.h"

class IMainViewController {
public:
    virtual ~IMainViewController() = default;

    // The main screen's root view, over which panels, masks and progress views are placed.
    virtual Platform::UI::View::Ptr view() = 0;
};
