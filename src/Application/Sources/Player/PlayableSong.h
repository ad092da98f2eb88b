#pragma once
// Whether the song player takes a file as it is (a WAV it reads), without decoding it first.

#include <string>

bool IsPlayableSong(const std::string& path);
