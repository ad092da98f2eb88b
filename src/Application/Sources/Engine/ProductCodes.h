#pragma once
// The two model index spaces shared by the screens, the engine and the preset files: a
// model's index is its position in the array of short product codes. Presets store the
// codes, never the indexes.

#include <array>
#include <optional>
#include <string_view>

namespace ProductCodes {

constexpr int kAmpCount = 26;
constexpr int kStompCount = 45;
constexpr int kEmptyStompIndex = 11;

// A model's index in the catalogue and the product codes: its own type for each space, so
// that it is never mistaken for the chain's model number (EngineTables converts).
enum class AmpIndex : int {};
enum class StompIndex : int {};

extern const std::array<std::string_view, kAmpCount> cShortProductCodeForAmps;
extern const std::array<std::string_view, kStompCount> cShortProductCodeForStomps;

// The code at an index; none outside the array.
std::optional<std::string_view> ProductCodeForAmpIndex(int index);
std::optional<std::string_view> ProductCodeForStompIndex(int index);
// The first index whose code equals the text; 0 when none does (a code from an unknown
// release loads as the first model rather than failing).
int IndexForAmpProductCode(std::string_view code);
int IndexForStompProductCode(std::string_view code);

// Stomp indexes 22 to 26 are the vocal effects that share one pitch chain.
bool IsVocalEffect(int stompIndex);

} // namespace ProductCodes
