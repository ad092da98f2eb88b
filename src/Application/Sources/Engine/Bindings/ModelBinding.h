#pragma once
// What each row of one model does when its position changes, written once per model in
// its own file beside this one (<Model>Bindings.cpp) and registered there by the model's
// catalogue index. The rows are named by the model's row list (Catalogue/Rows/<Model>Rows.h),
// which its catalogue table and its panel use too:
//
//     using namespace DelayRows; // enum Row : int { kLevel, kTime, kBypass };
//     constexpr RowBinding cRows[] = {
//         Knob(kLevel, TW_SET(Level(v))),
//         Knob(kTime, TW_SET(Time(v))),
//         Bypass(kBypass),
//     };
//     TONEWELL_REGISTER_STOMP_BINDING(StompIndex{7}, cRows, {})
//
// A row is a setter of the model (reached through the section's proxy, so a section that
// holds another model is skipped), or an engine action (bypass, tempo division, tilt
// switch, the amp's cabinet and microphone), or only stored. Tempo setters, the tilt
// response, the live readout and the amp trims of a model are in the same record.
//
// Setters get the row's mapped value. A value that is to become a whole number (a choice,
// an index, a mode) goes through TW_SET_INDEX, which refuses a value that is not finite or
// lies outside the int range before it is truncated.

#include "Application/Sources/Engine/ProductCodes.h"
#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"
#include "Dorvek/TK/TK_BPM.h"

#include <cmath>
#include <optional>
#include <span>

namespace ModelBindings {

using ProductCodes::AmpIndex;
using ProductCodes::StompIndex;
using Vorn::Dorvek::FX::TWMO::Engine::ModelOf;
using Vorn::Dorvek::FX::TWMO::Engine::Proxy;

enum class RowKind : unsigned char {
    StoreOnly,       // the position is stored and remembered, nothing is called
    Setter,          // calls the model's setter with the mapped value
    Bypass,          // bypasses the section (an amp's: the amp and the cabinet) when not 0
    TempoDivision,   // re-applies the tempo to the section
    SetterThenTempo, // calls the setter, then re-applies the tempo
    TiltSwitch,      // asks the application engine to start or stop the motion sensor
    Cabinet,         // an amp's cabinet choice, applied to the cabinet section
    Microphone,      // an amp's microphone choice, applied to the cabinet section
};

using SetterFn = void (*)(Proxy* proxy, float value);

struct RowBinding {
    int row = 0;
    RowKind kind = RowKind::StoreOnly;
    SetterFn apply = nullptr;
    bool twoState = false;   // the setter takes the value as on or off
    int controllerSteps = 0; // a choice a MIDI controller sets in this many even steps
};

constexpr RowBinding Knob(int row, SetterFn apply) { return {row, RowKind::Setter, apply, false}; }
constexpr RowBinding Switch(int row, SetterFn apply) { return {row, RowKind::Setter, apply, true}; }
constexpr RowBinding KnobThenTempo(int row, SetterFn apply) { return {row, RowKind::SetterThenTempo, apply, false}; }
constexpr RowBinding SwitchThenTempo(int row, SetterFn apply) { return {row, RowKind::SetterThenTempo, apply, true}; }
constexpr RowBinding Stored(int row) { return {row, RowKind::StoreOnly, nullptr, false}; }
constexpr RowBinding StoredSwitch(int row) { return {row, RowKind::StoreOnly, nullptr, true}; }
constexpr RowBinding Bypass(int row) { return {row, RowKind::Bypass, nullptr, true}; }
constexpr RowBinding TempoDivision(int row) { return {row, RowKind::TempoDivision, nullptr, false}; }
constexpr RowBinding TiltSwitch(int row) { return {row, RowKind::TiltSwitch, nullptr, true}; }
constexpr RowBinding Cabinet(int row) { return {row, RowKind::Cabinet, nullptr, false}; }
constexpr RowBinding Microphone(int row) { return {row, RowKind::Microphone, nullptr, false}; }

// A choice among `steps` values that a controller's travel selects in even steps.
constexpr RowBinding InSteps(RowBinding row, int steps)
{
    row.controllerSteps = steps;
    return row;
}

// True when entry i describes row i: a table is written in row order, one entry a row.
template <size_t N>
constexpr bool InRowOrder(const RowBinding (&rows)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (rows[i].row != static_cast<int>(i))
            return false;
    return true;
}

using TempoFn = void (*)(Proxy* proxy, float bpm, Vorn::Dorvek::TK::BPM::TimeDivision, Vorn::Dorvek::TK::BPM::Tuplet);
using TiltFn = void (*)(Proxy* proxy, float tilt);
using ReadoutFn = float (*)(Proxy* proxy);
// Amp trims 0 to 2 in dB; false (or none) where the index is outside them.
using SetTrimFn = bool (*)(Proxy* proxy, int trim, float value);
using TrimFn = std::optional<float> (*)(Proxy* proxy, int trim);

struct ModelBinding {
    std::span<const RowBinding> rows;
    TempoFn tempo = nullptr; // takes (tempo, division, tuplet) when the tempo division row moves
    bool rateTable = false;  // the tempo row reads the reversed (rate) table instead of delay times
    TiltFn tilt = nullptr;   // what a tilt does while the tilt switch is on
    ReadoutFn readout = nullptr;
    SetTrimFn setTrim = nullptr;
    TrimFn trim = nullptr;

    RowBinding Row(int row) const
    {
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : RowBinding{row};
    }
    // The first row of a kind; -1 when the model has none.
    int RowOfKind(RowKind kind) const
    {
        for (const RowBinding& r : rows)
            if (r.kind == kind)
                return r.row;
        return -1;
    }
};

// The extras of a binding, given as designated initialisers after the rows.
struct Extras {
    TempoFn tempo = nullptr;
    bool rateTable = false;
    TiltFn tilt = nullptr;
    ReadoutFn readout = nullptr;
    SetTrimFn setTrim = nullptr;
    TrimFn trim = nullptr;
};

bool RegisterStomp(StompIndex stomp, const ModelBinding* binding) noexcept;
bool RegisterAmp(AmpIndex amp, const ModelBinding* binding) noexcept;
// The registered binding; an empty one (every row stored only) where none is.
const ModelBinding& ForStomp(StompIndex stomp) noexcept;
const ModelBinding& ForAmp(AmpIndex amp) noexcept;

// A choice carried by a value, or none when the value is not finite or beyond an int.
inline std::optional<int> WholeNumber(float v)
{
    if (!std::isfinite(v) || v <= -2147483648.0f || v >= 2147483648.0f)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace ModelBindings

// A row setter: `call` is an expression on the section's model `m` of class Model (an alias
// the binding file declares), using the mapped value v.
#define TW_SET(call)                                                                                                   \
    +[](::ModelBindings::Proxy* proxy, float v) {                                                                      \
        if (auto* m = ::ModelBindings::ModelOf<Model>(proxy))                                                          \
            m->call;                                                                                                   \
        (void)v;                                                                                                       \
    }
// The same for a setter of a whole number: `call` uses i, the truncated value.
#define TW_SET_INDEX(call)                                                                                             \
    +[](::ModelBindings::Proxy* proxy, float v) {                                                                      \
        const auto whole = ::ModelBindings::WholeNumber(v);                                                            \
        auto* m = ::ModelBindings::ModelOf<Model>(proxy);                                                              \
        if (!whole || !m)                                                                                              \
            return;                                                                                                    \
        const int i = *whole;                                                                                          \
        m->call;                                                                                                       \
    }

// A tempo setter: `method` of the section's model takes (tempo, division, tuplet).
#define TW_TEMPO(method)                                                                                               \
    +[](::ModelBindings::Proxy* proxy, float bpm, ::Vorn::Dorvek::TK::BPM::TimeDivision division,                      \
        ::Vorn::Dorvek::TK::BPM::Tuplet tuplet) {                                                                      \
        if (auto* m = ::ModelBindings::ModelOf<Model>(proxy))                                                          \
            m->method(bpm, division, tuplet);                                                                          \
    }

#define TONEWELL_BINDING_CONCAT_(a, b) a##b
#define TONEWELL_BINDING_CONCAT(a, b) TONEWELL_BINDING_CONCAT_(a, b)
#define TONEWELL_REGISTER_BINDING_(kind, index, rowTable, ...)                                                         \
    namespace {                                                                                                        \
    constexpr ::ModelBindings::Extras TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__) = __VA_ARGS__;                \
    const ::ModelBindings::ModelBinding TONEWELL_BINDING_CONCAT(tonewellBinding_, __LINE__) = {                        \
        rowTable,                                                                                                      \
        TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__).tempo,                                                      \
        TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__).rateTable,                                                  \
        TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__).tilt,                                                       \
        TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__).readout,                                                    \
        TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__).setTrim,                                                    \
        TONEWELL_BINDING_CONCAT(tonewellExtras_, __LINE__).trim};                                                      \
    static_assert(::ModelBindings::InRowOrder(rowTable), "one entry a row, in row order");                             \
    [[maybe_unused]] const bool TONEWELL_BINDING_CONCAT(tonewellRegistered_, __LINE__) =                               \
        ::ModelBindings::kind(index, &TONEWELL_BINDING_CONCAT(tonewellBinding_, __LINE__));                            \
    }
#define TONEWELL_REGISTER_STOMP_BINDING(index, rowTable, ...)                                                          \
    TONEWELL_REGISTER_BINDING_(RegisterStomp, index, rowTable, __VA_ARGS__)
#define TONEWELL_REGISTER_AMP_BINDING(index, rowTable, ...)                                                            \
    TONEWELL_REGISTER_BINDING_(RegisterAmp, index, rowTable, __VA_ARGS__)
