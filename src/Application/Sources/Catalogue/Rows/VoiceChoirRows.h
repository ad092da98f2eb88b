#pragma once
// The rows of the stomp "choir", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoiceChoirRows {
enum Row : int {
    kVoice1Vol,
    kVoice2Vol,
    kVoice3Vol,
    kVoice1Pan,
    kVoice2Pan,
    kVoice3Pan,
    kKey,
    kMix,
    kScale,
    kVoice1Enable,
    kVoice2Enable,
    kVoice3Enable,
    kVoice1Interval,
    kVoice2Interval,
    kVoice3Interval,
    kVoiceSelector,
    kBypass,
};
} // namespace VoiceChoirRows
