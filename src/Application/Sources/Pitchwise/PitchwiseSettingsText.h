#pragma once
// The tuner settings' fixed lists and the texts built from them: the summary the live and
// studio panels show, the transposition and sensitivity labels, and the rules of the
// reference-pitch field. Indices from storage are clamped into their lists here, so no
// list is ever read out of range.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Pitchwise {

struct Temperament {
    const char* name;
    const char* shortName;
};

inline constexpr std::array<Temperament, 8> kTemperaments{{{"Equal", "EQU"},
                                                           {"Pythagorean", "PYT"},
                                                           {"Just Major", "JST"},
                                                           {"1/4 Comma Mean Tone", "MNT"},
                                                           {"Kirnberger III", "KRN"},
                                                           {"Werckmeister III", "WRK"},
                                                           {"Young", "YNG"},
                                                           {"Kellner", "KLN"}}};
inline constexpr std::array<const char*, 12> kRootKeys{"A", "Bb", "B", "C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab"};
// Index i transposes by i - 6 semitones; "C" (6) is none.
inline constexpr std::array<const char*, 12> kTranspositions{"F#", "G",  "Ab", "A",  "Bb", "B",
                                                             "C",  "C#", "D",  "Eb", "E",  "F"};
inline constexpr int kNoTransposition = 6;
inline constexpr int kDefaultRootKey = 3;
inline constexpr float kDefaultReference = 440.0f;
inline constexpr float kDefaultSensitivity = 0.25f;
// The engine applies the sensitivity times this as the fine tuner's input trim in dB.
inline constexpr float kSensitivityGain = 40.0f;

int clampTemperament(int index);
int clampRootKey(int index);
int clampTransposition(int index);
inline int transpositionSemitones(int index) { return clampTransposition(index) - kNoTransposition; }

// "EQU(C)", or "T.D  KRN(A)" (two blanks) when a transposition is set.
std::string settingsSummary(int temperament, int rootKey, int transposition);
// "F# (-6)", "C (0)", "C# (+1)".
std::string transpositionLabel(int index);
// The wheel row's sign and number: "-6", "0", "+5".
std::string transpositionOffset(int index);
// The trim in whole dB with its sign ("+10"), or "0" when it is under one dB.
std::string sensitivityLabel(float sensitivity);

// Whether the field may take `replacement` in place of the range of `text`.
bool referenceAcceptsEdit(std::string_view text, std::size_t location, std::size_t length,
                          std::string_view replacement);
// The reference a finished entry stands for; none when it is not a number from 1 to 999
// (the field then falls back to 440).
std::optional<float> referenceFromEntry(std::string_view text);
// "%.2f" without regard to the locale.
std::string referenceText(float hz);

} // namespace Pitchwise
