#pragma once
// The engine's metronome and song player chain, from the player library.

#include "Application/Sources/Player/sxiMetronome.h"
#include "Application/Sources/Player/sxiOnePlayer.h"
