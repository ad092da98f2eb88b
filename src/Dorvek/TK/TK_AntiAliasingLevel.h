#pragma once

namespace Vorn::Dorvek::TK {

// How far a waveshaper is anti-aliased: not at all (the samples as they are), lightly (twice
// the rate with the usual half-band, whatever it was set to: the least delay), or as set. A
// chain that would delay the sound past its budget steps its models down.
enum class AntiAliasingLevel { kOff, kLight, kAsSet };

} // namespace Vorn::Dorvek::TK
