#pragma once

// Names of pitch classes and of the scales of the vocal harmony and pitch-correction effects.
// Class-level operations only; every name is a constant string, and an index outside its
// table gives nullptr (no name), which callers show as nothing.

class MusicMapper {
public:
    MusicMapper() = delete;

    // 9, although only the scale indexes 0 to 7 have names: the harmony panel steps its scale
    // index modulo numScales() - 1.
    static int numScales();

    // The name of pitch class 0 (C) to 11 (B), with sharps.
    static const char* noteForIndex(int index);
    // The same with sharps ("C#") or flats ("Db").
    static const char* noteForIndex(int index, bool useSharps);

    // "CHR", "MAJ", ... for the scale indexes 0 to 7.
    static const char* threeLetterScaleForIndex(int index);
    // "CHROM", "MAJOR", ... for the scale indexes 0 to 7.
    static const char* shortScaleForIndex(int index);
};
