#pragma once
// The phone's two layouts of the transport bar, portrait (two rows in 320 x 80) and
// landscape (one row 46 high), and where the buttons move on a wide landscape screen. The
// tablet keeps its layout file's arrangement.

#include "Platform/UI/Geometry/Rect.h"

#include <array>

namespace TransportPhoneLayout {

enum class Element { Record, Play, Rewind, Metronome, Grid, Undo, Redo };

struct Placement {
    Element element;
    Platform::UI::Rect portrait;
    // The image names' stem: "<stem>Off" normal, "<stem>On" highlighted; null keeps them.
    const char* portraitImages;
    Platform::UI::Rect landscape;
    const char* landscapeImages;
};

inline constexpr std::array<Placement, 7> kPlacements{{
    {Element::Record, {8, 3, 70, 43}, "TransportRecord", {8, 3, 67, 43}, "Studio_RecordButton"},
    {Element::Play, {86, 3, 70, 43}, "TransportPlay", {75, 3, 63, 43}, "Studio_PlayButton"},
    {Element::Rewind, {164, 3, 70, 43}, "TransportRewind", {138, 3, 68, 43}, "Studio_RewindButton"},
    {Element::Metronome, {242, 3, 70, 43}, nullptr, {206, 3, 70, 43}, nullptr},
    {Element::Grid, {86, 48, 70, 35}, "GridSquareButton", {275, 3, 70, 43}, "Studio_GridButton"},
    {Element::Undo, {164, 48, 70, 35}, "UndoSquareButton", {344, 3, 67, 43}, "Studio_UndoButton"},
    {Element::Redo, {242, 48, 70, 35}, "RedoSquareButton", {411, 3, 67, 43}, "Studio_RedoButton"},
}};

// On a landscape view 568 points wide, once the rotation has ended.
struct WidePlacement {
    Element element;
    Platform::UI::Rect frame;
};
inline constexpr std::array<WidePlacement, 4> kWideLandscape{{
    {Element::Metronome, {246, 3, 70, 43}},
    {Element::Grid, {330, 3, 70, 43}},
    {Element::Undo, {424, 3, 67, 43}},
    {Element::Redo, {491, 3, 67, 43}},
}};
inline constexpr float kWideWidth = 568;

// A 4-inch phone in landscape while the channel strip's flap is `offset` wide (0 closed).
struct OffsetPlacement {
    Element element;
    Platform::UI::Rect frame;
};
std::array<OffsetPlacement, 7> offsetPlacements(float offset);

} // namespace TransportPhoneLayout
