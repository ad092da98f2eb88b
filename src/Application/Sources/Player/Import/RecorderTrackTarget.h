#pragma once
// What the copy-to-recorder task asks of the recorder: whether a track holds audio, and to
// put a file on a track in place of everything on it.

#include <string>

class RecorderTrackTarget {
public:
    virtual ~RecorderTrackTarget() = default;
    virtual bool checkDataForTrack(int track) const = 0;
    // Stops the transport, replaces the track's audio with one clip of the file (moving a
    // temporary file into the project) as one undoable step, and reloads.
    virtual void copyPlayerPath(const std::string& path, bool isTemporary, int track) = 0;
};
