#include "Platform/UI/Services/Pasteboard.h"

namespace Platform::UI {

Pasteboard& Pasteboard::general()
{
    static Pasteboard board;
    return board;
}

} // namespace Platform::UI
