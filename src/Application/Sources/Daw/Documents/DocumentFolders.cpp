#include "Application/Sources/Daw/Documents/DocumentFolders.h"

#include "MTK/Nxux/NXPathHelpers.h"

#include <filesystem>

namespace DocumentFolders {
namespace {

namespace fs = std::filesystem;

// What the file system allows a folder's name.
constexpr std::size_t kLongestNameBytes = 255;

// Where a path leads once every link on it is followed, a dangling last link included
// (its target is where a write through it would go).
fs::path resolved(const fs::path& path)
{
    std::error_code error;
    fs::path at = fs::absolute(path, error).lexically_normal();
    // Bounded as the system bounds a chain of links.
    for (int hops = 0; hops < 40 && fs::is_symlink(at, error); ++hops) {
        const fs::path target = fs::read_symlink(at, error);
        if (error)
            break;
        at = (target.is_absolute() ? target : at.parent_path() / target).lexically_normal();
    }
    const fs::path canonical = fs::weakly_canonical(at, error);
    return error ? at : canonical;
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

} // namespace

bool isDocumentName(const juce::String& name)
{
    const auto utf8 = name.toStdString();
    return utf8.size() <= kLongestNameBytes && NXPath::isPlainFileName(utf8) && !name.containsChar('\\') &&
           juce::File::createLegalFileName(name).isNotEmpty();
}

juce::File folderOf(const juce::File& workingFolder, const juce::String& name)
{
    if (workingFolder == juce::File() || !isDocumentName(name))
        return {};
    const auto folder = workingFolder.getChildFile(name);
    // Checked again on the result: nothing is ever moved, copied or deleted elsewhere.
    if (folder.getParentDirectory() != workingFolder || folder == workingFolder)
        return {};
    // A link in the document's place may point anywhere: it must stay a folder of the
    // working folder's own.
    const auto root = resolved(workingFolder.getFullPathName().toStdString());
    if (resolved(folder.getFullPathName().toStdString()).parent_path() != root)
        return {};
    return folder;
}

juce::String shownName(const juce::String& name)
{
    constexpr int kShownCharacters = 60;
    return name.length() <= kShownCharacters ? name : name.substring(0, kShownCharacters) + "...";
}

juce::String refusal(const juce::File& workingFolder, const juce::String& name)
{
    if (workingFolder == juce::File())
        return "no Documents folder is set";
    if (name.toStdString().size() > kLongestNameBytes)
        return "the name \"" + shownName(name) + "\" is longer than " + juce::String(kLongestNameBytes) +
               " bytes, more than a folder's name can be";
    if (!isDocumentName(name))
        return "the name \"" + shownName(name) + "\" is no plain file name";
    return workingFolder.getChildFile(name).getFullPathName() + " is a link leading out of " +
           workingFolder.getFullPathName();
}

juce::File linkLeavingFolder(const juce::File& folder)
{
    const fs::path root = resolved(folder.getFullPathName().toStdString());
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_symlink(error) && !isInside(resolved(it->path()), root))
            return juce::File(juce::String::fromUTF8(it->path().c_str()));
    }
    return {};
}

} // namespace DocumentFolders
