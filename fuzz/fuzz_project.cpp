// Feeds arbitrary bytes to the studio's project loader as a damaged or hostile project file
// would reach it: the unchecked read of a project opened by name and the checked load.
// Besides not crashing, a loaded project always has its main group and title, what it
// saves reads back and saves to the same bytes, and a name made of the input's bytes (as a
// user or a file name might give one) never makes a saved project unreadable.

#include "DAW/Project.h"
#include "DAW/ProjectIds.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// One folder per run for the files each input goes through, removed when the run ends.
const juce::File& Folder()
{
    static const struct RunFolder {
        RunFolder() { file.createDirectory(); }
        ~RunFolder() { file.deleteRecursively(); }
        juce::File file = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getChildFile("tonewell-fuzz-project-" + juce::String(::getpid()));
    } folder;
    return folder.file;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Everything the engine and the clip edits read from a freshly opened project.
void Walk(Vorn::DAW::Project& project)
{
    auto main = project.getMainGroup();
    Require(main.isValid());
    Require(project.getDocumentTitle().isNotEmpty());
    project.getSnapState();
    project.getNextClipUID();
    auto core = main.findItemWithName("Core");
    for (int i = 0; i < core.getNumChildren(); ++i) {
        auto track = core.getChild(i);
        project.getClipItemForTrack(track, 1);
        track.getFile();
        track.getParent();
    }
    main.createCopy();
}

// Up to 20 characters, each from three bytes: any code point below 2^21, legal or not.
juce::String NameFrom(const uint8_t* data, size_t size)
{
    juce::String name = "x";
    for (size_t i = 0; i + 2 < size && i < 60; i += 3) {
        const auto c = static_cast<juce::juce_wchar>(data[i] | data[i + 1] << 8 | (data[i + 2] & 0x1F) << 16);
        if (c != 0)
            name += juce::String::charToString(c);
    }
    return name;
}

juce::MemoryBlock Bytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto input = Folder().getChildFile("in.daw");
    const auto first = Folder().getChildFile("first.daw");
    const auto second = Folder().getChildFile("second.daw");
    if (!input.replaceWithData(data, size))
        return 0;

    {
        Vorn::DAW::Project opened(input, ".daw");
        Walk(opened);
    }

    Vorn::DAW::Project project(Folder().getChildFile("none.daw"), ".daw");
    if (project.loadFrom(input).failed()) {
        project.setTitle(NameFrom(data, size));
        first.deleteFile();
        Require(project.saveAs(first).wasOk());
        Vorn::DAW::Project named(Folder().getChildFile("none.daw"), ".daw");
        Require(named.loadFrom(first).wasOk());
        return 0;
    }
    Walk(project);
    first.deleteFile();
    Require(project.saveAs(first).wasOk());

    Vorn::DAW::Project reopened(Folder().getChildFile("none.daw"), ".daw");
    Require(reopened.loadFrom(first).wasOk());
    second.deleteFile();
    Require(reopened.saveAs(second).wasOk());
    Require(Bytes(first) == Bytes(second));
    return 0;
}
