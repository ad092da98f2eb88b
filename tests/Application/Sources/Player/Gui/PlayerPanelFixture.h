#pragma once
// What the player panel tests share: a song player that keeps what it is told, small
// layouts of the panel and its rows with a cap image for the cursors, and the import tests'
// folders, clock, alerts and recorder.

#include "Application/Sources/Player/Gui/PlayerViewController.h"
#include "Application/Sources/Player/Import/ImportTaskFakes.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Support/UI/FakeSongPlayer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace PlayerTest {

using FakeSongPlayer = TestSupport::UI::FakeSongPlayer;

// A 16-bit WAV at 44.1 kHz of silence, its header the plain 44 bytes the player reads.
void writeCanonicalWav(const std::string& path, int channels, std::uint32_t frames);

struct PanelFixture : ImportTest::ImportBench {
    static constexpr float kRowHeight = 44;

    explicit PanelFixture(bool tablet = false);
    ~PanelFixture();

    // A 16-bit WAV of a second at 44.1 kHz in Documents; its path.
    std::string writeWav(const std::string& name, int channels = 2);
    // Any other file in Documents; its path.
    std::string writeFile(const std::string& name, const std::string& bytes = "not audio");
    // The panel, its view loaded (which lists the songs).
    PlayerViewController& open();
    std::vector<std::string> rowTitles() const;
    int litRow() const; // -1 for none

    std::filesystem::path converted = folder / "private/converted";
    std::filesystem::path layouts = folder / "layouts";
    bool tablet;
    FakeSongPlayer songPlayer;
    std::unique_ptr<Platform::UI::ImageStore> images;
    std::unique_ptr<Platform::UI::LayoutLoader> loader;
    std::shared_ptr<PlayerViewController> panel;
};

} // namespace PlayerTest
