#pragma once
// A button of a web page's footer: what it loads when pressed.

#include "Platform/UI/Views/Button.h"

#include <string>

class GlobalMenuFooterButton final : public Platform::UI::Button {
public:
    std::string className() const override { return "GlobalMenuFooterButton"; }
    std::string link;
};
