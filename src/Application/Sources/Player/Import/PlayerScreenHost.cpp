/*
 * Keeps the song's own extension in the copy's name, so "a.mp3" and "a.m4a" become "a.mp3.wav" and
 * "a.m4a.wav" and do not collide.
 */
#include "Application/Sources/Player/Import/PlayerScreenHost.h"

#include "MTK/Nxux/NXPathHelpers.h"

std::string ConvertedCopyPath(const PlayerScreenHost& host, const std::string& songPath)
{
    return host.convertedAudioFilesFolder() + "/" + NXPath::pathFileName(songPath) + ".wav";
}
