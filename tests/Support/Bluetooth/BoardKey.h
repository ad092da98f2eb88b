#pragma once
// The validation key the tests' boards and engines share.

namespace BlueZTesting {

inline constexpr const char* kBoardKey = "0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3D";

} // namespace BlueZTesting
