#pragma once
// The rig's sections as the screens and the engine number them, and the amp section's rows
// that every amp answers to whatever its model.

#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"

namespace ChainSections {
namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;
inline constexpr int kFirstStomp = Engine::kSectionStomp1;
inline constexpr int kLastStomp = Engine::kSectionStomp4;
inline constexpr int kStompCount = kLastStomp - kFirstStomp + 1;
inline constexpr int kAmp = Engine::kSectionAmp;
// The rig's sections a player edits: the stomps in signal order, then the amp.
inline constexpr int kFirstEdited = kFirstStomp;
inline constexpr int kLastEdited = kAmp;
// The amp section's rows past its model's own: bypass, cabinet and microphone.
inline constexpr int kAmpBypassRow = 11;
inline constexpr int kAmpCabinetRow = 12;
inline constexpr int kAmpMicrophoneRow = 13;

constexpr bool isStomp(int section) { return section >= kFirstStomp && section <= kLastStomp; }
} // namespace ChainSections
