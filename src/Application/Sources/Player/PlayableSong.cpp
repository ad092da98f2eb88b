/*
 * Lets a temporary player try the file; only 1 means playable.
 */
#include "Application/Sources/Player/PlayableSong.h"

#include "Application/Sources/Player/sxiOnePlayer.h"

bool IsPlayableSong(const std::string& path)
{
    sxi::OnePlayer probe;
    return probe.SetSource(path.c_str()) == 1;
}
