#pragma once
// The names of the recorder's projects: the folders of its working folder in the order the
// browser lists them, the name a duplicate takes, and what a typed name may not contain.

#include <string>
#include <vector>

namespace RecorderProjectNames {

// The folders of the working folder (plain files are no projects), digit runs compared by
// value ("Song 2" before "Song 10"); empty when the folder cannot be read.
std::vector<std::string> list(const std::string& workingFolder);

// "<name> copy", else "<name> copy 2", 3, ... : the first that names nothing in the folder,
// so a duplicate never writes into an existing project.
std::string duplicateName(const std::string& workingFolder, const std::string& name);

// True when the name could leave the working folder or break a project's files: a path
// separator of either kind, a quote of either kind, or the parent folder "..".
bool hasSpecialCharacter(const std::string& name);

} // namespace RecorderProjectNames
