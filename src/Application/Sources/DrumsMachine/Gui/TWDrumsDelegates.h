#pragma once
// What the drum screen's small views tell their owners: the eraser asks to erase the song,
// the progress overlay passes on a tempo tap, the snare says when it starts and stops, and
// the preview manager answers the selector and the pattern page. Main thread only.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"

class MagicSnare;

class TWDrumsEraserDelegate {
public:
    virtual ~TWDrumsEraserDelegate() = default;
    virtual void onEraseCommandSent() = 0;
};

class TWDrumsModalProgressViewDelegate {
public:
    virtual ~TWDrumsModalProgressViewDelegate() = default;
    virtual void modalProgressViewTouched() = 0;
};

class TWDrumsFilesUtilitiesDelegate {
public:
    virtual ~TWDrumsFilesUtilitiesDelegate() = default;
    virtual void onPreviewTWDrumsFile(const DrumMachineFile::Ptr& file) = 0;
    virtual void onSetTWDrumsFilePreviewEnabled(bool enabled) = 0;
    virtual bool onGetTWDrumsFilePreviewEnabled() const = 0;
};

class MagicSnareDelegate {
public:
    virtual ~MagicSnareDelegate() = default;
    virtual void onMagicSnareAnimationStarts(MagicSnare& snare) = 0;
    virtual void onMagicSnareAnimationStops(MagicSnare& snare) = 0;
};
