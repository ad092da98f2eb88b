#pragma once
// What the drum screen's views ask of the screen's controllers, which stand above them: the
// drum screen's controller (previews and the transport), the rotary selector and the pattern
// page (preview state, style and substyle choice, the groove library's levels) and the
// pattern list's handler (previews from the list). Main thread only.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"

#include <memory>
#include <vector>

class ITWDrumsViewController {
public:
    virtual ~ITWDrumsViewController() = default;
    // Plays the pattern's preview, or stops it (null).
    virtual void onPlayPreview(const DrumMachineFile::Ptr& file) = 0;
    virtual bool isPlaying() const = 0;
};

class TWDrumsPreviewClient {
public:
    virtual ~TWDrumsPreviewClient() = default;
    // Previews are allowed now, or forbidden (the drum machine plays).
    virtual void previewActiveChanged(bool allowed) = 0;
    // The user's preview switch.
    virtual void previewStatusChanged(bool enabled) = 0;
};

class TWDrumsPatternRowHandler {
public:
    virtual ~TWDrumsPatternRowHandler() = default;
    // Starts the pattern's preview (true when one started) or stops it (null).
    virtual bool previewFile(const DrumMachineFile::Ptr& file) = 0;
    virtual bool isPreviewEnabled() const = 0;
};

// The groove library's levels as the rotary shows them.
class TWDrumsFilesDelegate {
public:
    virtual ~TWDrumsFilesDelegate() = default;
    virtual std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetCategories() = 0;
    // The substyles of the style chosen now.
    virtual std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetSubcategories() = 0;
    // The patterns of the substyle chosen now, by pattern index.
    virtual std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetPatterns() = 0;
    // The style (then the substyle) the user chose becomes the current one.
    virtual void onTWDrumsFilesSetSubcategories(const DrumMachineFile::Ptr& style) = 0;
    virtual void onTWDrumsFilesSetPatterns(const DrumMachineFile::Ptr& substyle) = 0;
    // The style and substyle chosen now, or none.
    virtual DrumMachineFile::Ptr onTWDrumsFilesGetStyle() = 0;
    virtual DrumMachineFile::Ptr onTWDrumsFilesGetSubstyle() = 0;
};

class TWDrumsSwipeTarget {
public:
    virtual ~TWDrumsSwipeTarget() = default;
    // Indexes outside the lists are ignored.
    virtual void selectCategoryAtIndex(int index) = 0;
    virtual void selectSubcategoryAtIndex(int index) = 0;
    virtual std::shared_ptr<TWDrumsFilesDelegate> filesDelegate() const = 0;
};
