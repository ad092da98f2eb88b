#pragma once
// What a clip view asks of its owner (the tracks view): select me, show the edit menu, drag
// me, trim my start or end. The pans are passed on event by event.

#include "Platform/UI/Geometry/Point.h"

namespace Platform::UI {
class GestureRecognizer;
}

class AudioClip;

class ClipActionDelegate {
public:
    virtual ~ClipActionDelegate() = default;
    virtual void clipSelectionChanged(bool selected, AudioClip& clip) = 0;
    // The point is in the clip view.
    virtual void displayMenuForClip(AudioClip& clip, Platform::UI::Point at) = 0;
    virtual void handleDrag(Platform::UI::GestureRecognizer& pan, AudioClip& clip) = 0;
    virtual void handleResizeLeft(Platform::UI::GestureRecognizer& pan, AudioClip& clip) = 0;
    virtual void handleResizeRight(Platform::UI::GestureRecognizer& pan, AudioClip& clip) = 0;
};
