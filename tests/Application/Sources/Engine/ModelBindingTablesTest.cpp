// Each model's binding table against the catalogue's rows of the same model: one entry a
// row, switches where the catalogue has two-state rows, the bypass, cabinet and microphone
// on the rows the catalogue names so, a tempo setter exactly where a division row is (and
// the rate table exactly where that row counts its divisions in reverse), a tilt response
// exactly where a tilt switch is.

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/EngineTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <cctype>
#include <string_view>

namespace {

using ModelBindings::RowKind;

// Each comparison adds 0 or 1, so the callers can demand exactly one row of a kind, or none.
int CountOfKind(const ModelBindings::ModelBinding& binding, RowKind kind)
{
    int n = 0;
    for (const auto& row : binding.rows)
        n += row.kind == kind;
    return n;
}

// A fatal assertion in this helper returns from the helper only and the calling test carries on,
// so callers check RowOfKind again before using it as an index.
void ExpectRowsMatchTheCatalogue(const ModelBindings::ModelBinding& binding, std::span<const tParameterInfo> rows,
                                 const std::string& model)
{
    // Has to be fatal: the loop below indexes binding.rows with the catalogue's row count.
    ASSERT_EQ(binding.rows.size(), rows.size()) << model;
    EXPECT_LE(rows.size(), static_cast<size_t>(EngineTables::kMaxRows)) << model;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& bound = binding.rows[r];
        EXPECT_EQ(bound.row, static_cast<int>(r)) << model;
        EXPECT_EQ(bound.twoState, rows[r].isTwoState) << model << " row " << r << " " << rows[r].name;
        // Checked both ways: a row of these two kinds must have an apply function, and a row of
        // another kind must not.
        const bool callsSetter = bound.kind == RowKind::Setter || bound.kind == RowKind::SetterThenTempo;
        EXPECT_EQ(callsSetter, bound.apply != nullptr) << model << " row " << r;
    }
    EXPECT_EQ(CountOfKind(binding, RowKind::Bypass), 1) << model;
    // RowOfKind is negative when no row has the kind, and cast to size_t that would be a huge
    // index. Clamping to 0 reads the first row's name instead, after the count check above has
    // recorded the failure.
    std::string bypassName = rows[static_cast<size_t>(std::max(binding.RowOfKind(RowKind::Bypass), 0))].name;
    // Lower-cased so the suffix check ignores case; the unsigned char parameter keeps std::tolower
    // defined for characters with negative values. The suffix starts with a space, so a name that
    // is just "Bypass" fails.
    std::transform(bypassName.begin(), bypassName.end(), bypassName.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(std::string_view(bypassName).ends_with(" bypass")) << model << " " << bypassName;

    const int division = binding.RowOfKind(RowKind::TempoDivision);
    // Comparing two booleans catches both mistakes: a division row without a tempo setter, and a
    // tempo setter without a division row. The tilt check below works the same way.
    EXPECT_EQ(division >= 0, binding.tempo != nullptr) << model;
    if (division >= 0) {
        const int curve = rows[static_cast<size_t>(division)].displayCurve;
        EXPECT_TRUE(curve == kCurveDivisions || curve == kCurveDivisionsReversed) << model;
        EXPECT_EQ(binding.rateTable, curve == kCurveDivisionsReversed) << model;
    }
    EXPECT_EQ(binding.RowOfKind(RowKind::TiltSwitch) >= 0, binding.tilt != nullptr) << model;
}

TEST(ModelBindingTables, EveryStompsTableMatchesItsCatalogueRows)
{
    for (int stomp = 0; stomp < ProductCodes::kStompCount; ++stomp) {
        const auto& binding = ModelBindings::ForStomp(ProductCodes::StompIndex{stomp});
        // Must be skipped before the shared checks, which demand one bypass row and would fail on
        // an empty table.
        if (stomp == ProductCodes::kEmptyStompIndex) {
            EXPECT_TRUE(binding.rows.empty()); // the empty slot only stores its one position
            continue;
        }
        const std::string model = "stomp " + std::to_string(stomp);
        ExpectRowsMatchTheCatalogue(binding, StompParameterRows(stomp), model);
        ASSERT_GE(binding.RowOfKind(RowKind::Bypass), 0) << model;
        EXPECT_TRUE(StompParameterRows(stomp)[static_cast<size_t>(binding.RowOfKind(RowKind::Bypass))].isTwoState)
            << model;
        // Counts cannot be negative, so a sum of 0 means the stomp has neither a cabinet nor a
        // microphone row.
        EXPECT_EQ(CountOfKind(binding, RowKind::Cabinet) + CountOfKind(binding, RowKind::Microphone), 0) << model;
        EXPECT_FALSE(binding.setTrim) << model;
    }
}

TEST(ModelBindingTables, EveryAmpsTableMatchesItsCatalogueRows)
{
    for (int amp = 0; amp < ProductCodes::kAmpCount; ++amp) {
        const auto& binding = ModelBindings::ForAmp(ProductCodes::AmpIndex{amp});
        const auto rows = AmpParameterRows(amp);
        const std::string model = "amp " + std::to_string(amp);
        ExpectRowsMatchTheCatalogue(binding, rows, model);
        // These three are fatal because the lines below use the results as indexes into rows.
        ASSERT_GE(binding.RowOfKind(RowKind::Bypass), 0) << model;
        ASSERT_GE(binding.RowOfKind(RowKind::Cabinet), 0) << model;
        ASSERT_GE(binding.RowOfKind(RowKind::Microphone), 0) << model;
        EXPECT_TRUE(rows[static_cast<size_t>(binding.RowOfKind(RowKind::Bypass))].isTwoState) << model;
        // EXPECT_STREQ compares the characters, not the pointers, and unlike the bypass check it
        // is case-sensitive.
        EXPECT_STREQ(rows[static_cast<size_t>(binding.RowOfKind(RowKind::Cabinet))].name, "CabModel") << model;
        EXPECT_STREQ(rows[static_cast<size_t>(binding.RowOfKind(RowKind::Microphone))].name, "MicModel") << model;
        // Reading and writing trims come as a pair: an amp has both functions or neither.
        EXPECT_EQ(binding.setTrim != nullptr, binding.trim != nullptr) << model;
        // Together with the shared checks, this also means that no amp has a division or tilt
        // switch row.
        EXPECT_FALSE(binding.tempo || binding.tilt || binding.readout) << model;
    }
}

} // namespace
