/*
 * Fills the UI class registry in three steps: the base panel, one templated class for each
 * catalogue row, then the panels that bring their own set-up. The order matters, because some of
 * the last group register names again that the catalogue pass has just added. If the table's size
 * differs from the count compiled in, an exception ends the process before anything is registered.
 */
#include "Application/Sources/Stomps/StompPanelClasses.h"

#include "Application/Sources/Stomps/StompChoir.h"
#include "Application/Sources/Stomps/StompDeEsser.h"
#include "Application/Sources/Stomps/StompDouble.h"
#include "Application/Sources/Stomps/StompDravelCompressor.h"
#include "Application/Sources/Stomps/StompGraphicEQ.h"
#include "Application/Sources/Stomps/StompLiveLightPanels.h"
#include "Application/Sources/Stomps/StompMorph.h"
#include "Application/Sources/Stomps/StompNoiseFilter.h"
#include "Application/Sources/Stomps/StompPanel.h"
#include "Application/Sources/Stomps/StompPedalPanel.h"
#include "Application/Sources/Stomps/StompPitchFix.h"
#include "Application/Sources/Stomps/StompSwitchLedPanels.h"
#include "Application/Sources/Stomps/StompTempoSyncPanel.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <stdexcept>
#include <utility>

namespace StompPanels {

namespace {

// The template expansion needs the size at compile time, while rows() is a vector sized at run
// time, so adding a row means raising this number too.
constexpr std::size_t kRowCount = 40;

// Folds over the indices, so each row gets a distinct class: Row = 0 registers
// CatalogueStompPanel<0> as StompDelay.
template <std::size_t... Row>
void registerCatalogue(Platform::UI::ClassRegistry& registry, std::index_sequence<Row...>)
{
    (registry.addClass<CatalogueStompPanel<Row>>(rows()[Row].className, "StompPanel"), ...);
}

} // namespace

void registerClasses(Platform::UI::ClassRegistry& registry)
{
    // Checked before the expansion because rows()[Row] does no bounds check.
    if (rows().size() != kRowCount)
        throw std::logic_error("the stomp panel catalogue and its registration disagree on its size");
    registry.addClass<StompPanel>("StompPanel", "StompAmpModule");
    registerCatalogue(registry, std::make_index_sequence<kRowCount>{});
    // Panels with set-ups of their own replace their plain entries.
    registry.addClass<StompNoiseFilter>("StompNoiseFilter", "StompPanel");
    registry.addClass<StompDravelCompressor>("StompDravelCompressor", "StompPanel");
    StompTempoSyncPanel::registerClasses(registry);
    StompDouble::registerClass(registry);
    StompDeEsser::registerClass(registry);
    StompPitchFix::registerClass(registry);
    StompChoir::registerClass(registry);
    StompMorph::registerClass(registry);
    StompPedalPanel::registerClasses(registry);
    StompGraphicEQ::registerClass(registry);
    StompSwitchLedPanel::registerClasses(registry);
    StompLiveLightPanel::registerClasses(registry);
}

} // namespace StompPanels
