#include "Application/Sources/Daw/Gui/Transport/TransportPhoneLayout.h"

namespace TransportPhoneLayout {

std::array<OffsetPlacement, 7> offsetPlacements(float offset)
{
    // With the flap open the metronome and the grid close up on the transport buttons.
    const bool open = offset != 0;
    return {{
        {Element::Record, {8, 3, 67, 43}},
        {Element::Play, {75, 3, 63, 43}},
        {Element::Rewind, {138, 3, 68, 43}},
        {Element::Metronome, {open ? 206.0f : 236.0f, 3, 70, 43}},
        {Element::Grid, {open ? 275.0f : 325.0f, 3, 70, 43}},
        {Element::Undo, {424 - offset, 3, 67, 43}},
        {Element::Redo, {491 - offset, 3, 67, 43}},
    }};
}

} // namespace TransportPhoneLayout
