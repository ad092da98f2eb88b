#pragma once
// The drum song's records: a snap is a groove the song uses (with the render file made for
// the current tempo), a slot plays one snap for its whole length, with optional fills and a
// crash cymbal on its first beat.

#include <memory>
#include <mutex>
#include <string>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"

class DrumMachineSnapItem {
public:
    DrumMachineSnapItem(int identifier, DrumMachineFile::Ptr file) : identifier_(identifier), file_(std::move(file)) {}

    int identifier() const { return identifier_; }
    const DrumMachineFile::Ptr& file() const { return file_; }
    // The render pass writes it on the work queue; the main thread reads it.
    std::string renderPath() const
    {
        std::lock_guard lock(mutex_);
        return renderPath_;
    }
    void setRenderPath(std::string path)
    {
        std::lock_guard lock(mutex_);
        renderPath_ = std::move(path);
    }
    // The render file when there is one, else the groove's own file.
    std::string pathForPlayback() const
    {
        std::string render = renderPath();
        return render.empty() ? file_->path() : render;
    }

private:
    int identifier_;
    DrumMachineFile::Ptr file_;
    mutable std::mutex mutex_;
    std::string renderPath_;
};

using DrumMachineSnap = std::shared_ptr<DrumMachineSnapItem>;

struct DrumMachineSequenceItem {
    DrumMachineSnap snap;
    DrumMachineSnap fillIn;
    DrumMachineSnap fillOut;
    bool hasCymbal = false;
    int beatPosition = 0; // the slot's first beat, derived from the slots before it
};
