/*
 * Builds the note text by giving its first character one size and the remainder another.
 */
#include "Application/Sources/Pitchwise/PitchwiseNoteText.h"

namespace Pitchwise {

Platform::UI::AttributedText noteText(const std::string& text, float letterSize, float restSize)
{
    using namespace Platform::UI;
    AttributedText out;
    // Nothing to draw, and the first-letter split below needs a character.
    if (text.empty())
        return out;
    const Color white = Color::white(1);
    // "C#4" splits into "C" and "#4".
    out.append(text.substr(0, 1), Font::named("HelveticaNeue-Bold", letterSize), white);
    if (text.size() > 1)
        out.append(text.substr(1), Font::named("HelveticaNeue-Bold", restSize), white);
    return out;
}

} // namespace Pitchwise
