/*
 * Maps small indexes to constant note and scale names through one bounds-checked lookup, NameAt,
 * which the name methods share. Nothing wraps around: pitch class 12 gives nullptr, not "C", so a
 * caller with a full note number reduces it modulo 12 first.
 */
#include "Application/Sources/Catalogue/MusicMapper.h"

#include <array>
#include <cstddef>

namespace {
constexpr std::array<const char*, 12> cNotesWithSharps = {"C",  "C#", "D",  "D#", "E",  "F",
                                                          "F#", "G",  "G#", "A",  "A#", "B"};
constexpr std::array<const char*, 12> cNotesWithFlats = {"C",  "Db", "D",  "Eb", "E",  "F",
                                                         "Gb", "G",  "Ab", "A",  "Bb", "B"};
// Both scale tables must keep the same order, so that index 2 is "MIN" in one and "MINOR" in the
// other.
constexpr std::array<const char*, 8> cThreeLetterScales = {"CHR", "MAJ", "MIN", "DOR", "PHR", "LYD", "MIX", "LOC"};
constexpr std::array<const char*, 8> cShortScales = {"CHROM",    "MAJOR",  "MINOR", "DORIAN",
                                                     "PHRYGIAN", "LYDIAN", "MIXO",  "LOCRIAN"};

template <std::size_t N>
const char* NameAt(const std::array<const char*, N>& names, int index)
{
    return index >= 0 && std::size_t(index) < N ? names[std::size_t(index)] : nullptr;
}
} // namespace

int MusicMapper::numScales() { return 9; }

const char* MusicMapper::noteForIndex(int index) { return noteForIndex(index, true); }

const char* MusicMapper::noteForIndex(int index, bool useSharps)
{
    return NameAt(useSharps ? cNotesWithSharps : cNotesWithFlats, index);
}

const char* MusicMapper::threeLetterScaleForIndex(int index) { return NameAt(cThreeLetterScales, index); }

const char* MusicMapper::shortScaleForIndex(int index) { return NameAt(cShortScales, index); }
