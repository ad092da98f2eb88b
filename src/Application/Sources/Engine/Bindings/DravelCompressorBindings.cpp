// What each control of the stomp "dcompressor" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelCompressorRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelCompressor/DravelCompressor.h"

namespace {
using namespace ModelBindings;
using namespace DravelCompressorRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelCompressor::Module;

// Turns a four-way choice into a fixed compression amount for the model.
constexpr RowBinding cRows[] = {
    Knob(
        kCompType,
        +[](Proxy* proxy, float v) {
            static constexpr float kCompression[] = {0.2f, 0.55f, 0.7f, 0.92f};
            // The value is truncated, so 2.9 picks entry 2 and sets 0.7. A value that is not
            // finite becomes -1, which the range check below drops before the table is indexed.
            const int choice = WholeNumber(v).value_or(-1);
            if (auto* m = ModelOf<Model>(proxy); m && choice >= 0 && choice <= 3)
                m->Compression(kCompression[choice]);
        }),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{21}, cRows, {})
