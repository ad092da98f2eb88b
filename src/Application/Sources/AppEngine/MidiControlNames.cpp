/*
 * Looks a name up in two fixed tables, first as a whole and then as a model word followed by a
 * control that model lists. Both comparisons are exact and case-sensitive, and a name that matches
 * neither table is returned as it came.
 */
#include "Application/Sources/AppEngine/MidiControlNames.h"

#include <initializer_list>

namespace {

// The word is the internal prefix, shown is what replaces it, and controls are the endings
// accepted after it; the ending itself is never changed.
struct ModelWord {
    const char* word;
    const char* shown;
    std::initializer_list<const char*> controls;
};

// Each name is the model word, a space and one of its controls.
const ModelWord kModelWords[] = {
    {"ParaEQ", "Para EQ", {"Gain", "Freq", "Q", "Bypass"}},
    {"EnvFilter", "Env Filter", {"Resonance", "Depth", "CutOff", "Bypass"}},
    {"NoiseFilter", "Noise Filter", {"Depth", "Bypass"}},
    {"TapeEcho", "Tape Echo", {"Echo Level", "Time", "Feedback", "Brightness", "Bypass", "BpmSync"}},
    {"DravelCompressor", "Dravel Compressor", {"Bypass"}},
    {"DravelOverdrive", "Dravel Overdrive", {"Level", "Tone", "Distortion", "Bypass"}},
    {"DravelGrister", "Dravel Grister", {"Volume", "Sustain", "Blend", "Tone", "Bypass"}},
    {"Choir Voice1", "Choir Voice 1", {"Vol", "Pan", "Enable", "Interval"}},
    {"Choir Voice2", "Choir Voice 2", {"Vol", "Pan", "Enable", "Interval"}},
    {"Choir Voice3", "Choir Voice 3", {"Vol", "Pan", "Enable", "Interval"}},
    {"DeEsser", "De-Esser", {"Output", "Mode", "Type", "Bypass"}},
    {"PitchFix", "Pitch-Fix", {"Mode", "Scale", "Key", "Bypass"}},
    {"Octaver", "Octave", {"Direct", "Octave", "Bypass"}},
    {"DravelPhaser", "Dravel Phaser", {"Intensity", "Freq Range", "Speed Dial", "Bypass"}},
    {"DistWah", "Wah Dist", {"Pedal", "Gain", "Volume", "Auto", "Tilt", "Bypass"}},
};

// These names need more than a new model word: the ending changes too, or the model has no entry
// above.
const std::pair<const char*, const char*> kWholeNames[] = {
    {"Overdrive Gain", "Overdrive Drive"},
    {"ParaEQ OutLevel", "Para EQ Out Level"},
    {"TapeEcho Wow&Flutter", "Tape Echo Wow & Flutter"},
    {"TapeEcho Divisions", "Tape Echo BpmDivisions"},
    {"DravelCompressor CompType", "Dravel Compressor Type"},
    {"DravelGrister ToneBoost", "Dravel Grister Tone Boost"},
    {"DistWah Dist Bypass", "Wah Dist Distortion Bypass"},
};

} // namespace

std::string MidiFormattedNameForControl(std::string_view name)
{
    for (const auto& [whole, shown] : kWholeNames)
        if (name == whole)
            return shown;
    for (const auto& model : kModelWords) {
        const std::string_view word = model.word;
        // The length test comes first and keeps the index in range. "ParaEQ " has 7 characters, 6
        // + 1, and is skipped for want of a control; "ParaEQ Q" has 8 and passes.
        if (name.size() <= word.size() + 1 || name.substr(0, word.size()) != word || name[word.size()] != ' ')
            continue;
        // "Choir Voice1 Vol" has a word of 12 characters, so the control starts at 13 and the
        // result is "Choir Voice 1 Vol".
        const std::string_view control = name.substr(word.size() + 1);
        for (const char* known : model.controls)
            if (control == known)
                return std::string(model.shown) + " " + std::string(control);
    }
    return std::string(name);
}
