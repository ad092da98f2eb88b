#include "Application/Sources/Amps/AmpPanelClasses.h"

#include "Application/Sources/Amps/AmpBase.h"
#include "Application/Sources/Amps/AmpHighGainPanels.h"
#include "Application/Sources/Amps/AmpSlideSwitchPanels.h"
#include "Application/Sources/Amps/AmpSwitchPanels.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <stdexcept>
#include <utility>

namespace AmpPanels {

namespace {

constexpr std::size_t kRowCount = 28;

// A catalogue panel with nothing of its own: the row at that position of the catalogue.
template <std::size_t Index>
class CatalogueAmpPanel final : public AmpBase {
public:
    std::string className() const override { return rows()[Index].className; }
};

template <std::size_t... Index>
void registerCatalogue(Platform::UI::ClassRegistry& registry, std::index_sequence<Index...>)
{
    (registry.addClass<CatalogueAmpPanel<Index>>(rows()[Index].className, "AmpBase"), ...);
}

} // namespace

void registerClasses(Platform::UI::ClassRegistry& registry)
{
    if (rows().size() != kRowCount)
        throw std::logic_error("the amp panel catalogue and its registration disagree on its size");
    AmpBase::registerClass(registry);
    registerCatalogue(registry, std::make_index_sequence<kRowCount>{});
    // Panels with set-ups of their own replace their plain entries.
    AmpSlideSwitchPanel::registerClass(registry);
    AmpSwitchPanel::registerClasses(registry);
    AmpHighGainPanel::registerClasses(registry);
}

} // namespace AmpPanels
