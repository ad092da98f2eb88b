#pragma once
// Path text helpers. Paths are plain "/"-separated text; a folder path is recognised by
// its final "/".

#include <string>
#include <string_view>

namespace NXPath {

std::string pathFileName(std::string_view path);      // after the last "/"
std::string pathFileExtension(std::string_view path); // of the file name, without "."; "" for none
std::string pathWithoutExtension(std::string_view path);
std::string pathReplaceExtension(std::string_view path, std::string_view extension);
std::string pathWithoutFileName(std::string_view path); // keeps the final "/"
std::string pathReplaceName(std::string_view path, std::string_view name);
bool pathExists(std::string_view path);
bool pathRemove(std::string_view path);   // a file or an empty folder; true when removed
bool pathIsFolder(std::string_view path); // non-empty and ending with "/"
std::string pathWithoutFolderSeparator(std::string_view path);
std::string pathMakeWithFolderSeparator(std::string_view path);
// Only for a folder path: removes everything under it, then the folder.
bool pathRemoveFolder(std::string_view path);

// Whether text from outside (a typed name, an uploaded or archived file name) is a plain
// file name that is safe to join to a folder: not empty, not "." or "..", no "/" or NUL.
bool isPlainFileName(std::string_view name);

} // namespace NXPath
