#pragma once
// The setter of each model row, filled in by the bindings of the models that exist.

#include "Application/Sources/Engine/ModelBindings.h"
#include "Application/Sources/Engine/ProductCodes.h"

#include <array>

namespace ModelBindings {

constexpr int kMaxBoundRows = 26;
using StompSetterTable = std::array<std::array<SetterFn, kMaxBoundRows>, ProductCodes::kStompCount>;
using AmpSetterTable = std::array<std::array<SetterFn, kMaxBoundRows>, ProductCodes::kAmpCount>;

const StompSetterTable& StompSetters();
const AmpSetterTable& AmpSetters();

} // namespace ModelBindings

// A row binding: calls `call` (an expression using the mapped value v) on the section's
// model when it is of class Model.
#define TW_BIND(Model, call)                                                                                \
    +[](::ModelBindings::Proxy* proxy, float v) {                                                           \
        if (auto* m = ::ModelBindings::As<Model>(proxy))                                                    \
            m->call;                                                                                        \
    }
