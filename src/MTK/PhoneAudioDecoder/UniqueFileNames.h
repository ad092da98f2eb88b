#pragma once
// Names that take nothing from anyone: files created under names no file has, and the
// next free name for a file that must not replace one already there.

#include <string>

namespace UniqueFileNames {

// Creates an empty file (mode 0600) named prefix + six random characters + suffix in the
// folder, atomically; its path, or empty when it cannot.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix);

// The folder joined with `name` when nothing has that name there, else with "<stem> 2.<ext>",
// "<stem> 3.<ext>", ... the first that is free.
std::string FreePathFor(const std::string& folder, const std::string& name);

// Moves a file into the folder under `name`, or under the next free name when that one is
// taken (also when it is taken while the move runs): nothing there is ever replaced. Works
// across file systems. The path it got, or empty when it could not move the file.
std::string MoveWithoutReplacing(const std::string& file, const std::string& folder, const std::string& name);

} // namespace UniqueFileNames
