#pragma once
// Writes a project's tree to a file. The file is only touched when its content would
// change; a failed write leaves the old file as it was and the project pointing at the
// file it had before.

#include <juce_core/juce_core.h>

namespace Vorn::DAW {

class Project;

class ProjectSaver {
public:
    ProjectSaver(Project& project, const juce::File& file) : project_(project), file_(file) {}

    juce::Result save();

private:
    bool writeMainProjectFile();

    Project& project_;
    juce::File file_;
};

} // namespace Vorn::DAW
