#pragma once
// For tests that give a controller hand-made controls: while it lives no layout file is
// found, so a controller's view loads empty and keeps the controls the test made.

#include "Platform/UI/Layout/LayoutLoader.h"

namespace StudioControlsTest {

struct NoLayouts {
    NoLayouts()
    {
        loader.setErrorHandler([](const std::string&) {});
        Platform::UI::LayoutLoader::install(&loader);
    }
    ~NoLayouts() { Platform::UI::LayoutLoader::install(nullptr); }
    NoLayouts(const NoLayouts&) = delete;
    NoLayouts& operator=(const NoLayouts&) = delete;

    Platform::UI::LayoutLoader loader{{}, nullptr, false};
};

} // namespace StudioControlsTest
