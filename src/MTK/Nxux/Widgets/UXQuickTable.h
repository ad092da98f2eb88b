#pragma once
// A page of quick-reference rows. It has no behaviour of its own yet: the screens that show
// it fill it through their layouts.

#include "Platform/UI/Views/ViewController.h"

class UXQuickTable : public Platform::UI::ViewController {
public:
    std::string className() const override { return "UXQuickTable"; }
};
