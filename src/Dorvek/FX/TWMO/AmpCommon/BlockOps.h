#pragma once
// The block steps of Platform/VectorMath/BlockOps.h under the names the amp models call.

#include "Platform/VectorMath/BlockOps.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

using Platform::AddBlock;
using Platform::ClampBlock;
using Platform::ScaleBlock;
using Platform::ScalePositiveBlock;

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
