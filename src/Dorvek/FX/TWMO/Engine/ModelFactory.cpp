/*
 * Holds two fixed tables of maker functions, one for amps and one for stomps, indexed by model id.
 * Registration fills them, normally while static initialisers run, and the chain looks a maker up
 * when a section's model is selected. The tables have no lock of their own.
 */
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

namespace Vorn::Dorvek::FX::TWMO::Engine::ModelFactory {

namespace {
// Constant-initialised, so registrations from other files' static initialisers are safe
// whatever order the linker runs them in.
constinit ModelMaker gAmpMakers[kAmpIdCount] = {};
constinit ModelMaker gStompMakers[kStompIdCount] = {};

std::vector<int> IdsOf(const ModelMaker* makers, int count)
{
    std::vector<int> ids;
    for (int id = 0; id < count; ++id)
        if (makers[id])
            ids.push_back(id);
    return ids;
}
} // namespace

bool RegisterAmp(int id, ModelMaker maker) noexcept
{
    // Id 0 is refused, so the pass-through amp and the empty stomp cannot gain a maker.
    // Registering an id twice keeps the later maker.
    if (id < 1 || id >= kAmpIdCount || !maker)
        return false;
    gAmpMakers[id] = maker;
    return true;
}

bool RegisterStomp(int id, ModelMaker maker) noexcept
{
    if (id < 1 || id >= kStompIdCount || !maker)
        return false;
    gStompMakers[id] = maker;
    return true;
}

ModelMaker AmpMaker(int id) noexcept { return id >= 0 && id < kAmpIdCount ? gAmpMakers[id] : nullptr; }

ModelMaker StompMaker(int id) noexcept { return id >= 0 && id < kStompIdCount ? gStompMakers[id] : nullptr; }

ModelMaker ReplaceAmpMaker(int id, ModelMaker maker) noexcept
{
    // Unlike RegisterAmp, this accepts a null maker, which empties the entry. A null result means
    // an id out of range or an entry that was empty.
    if (id < 1 || id >= kAmpIdCount)
        return nullptr;
    ModelMaker old = gAmpMakers[id];
    gAmpMakers[id] = maker;
    return old;
}

ModelMaker ReplaceStompMaker(int id, ModelMaker maker) noexcept
{
    if (id < 1 || id >= kStompIdCount)
        return nullptr;
    ModelMaker old = gStompMakers[id];
    gStompMakers[id] = maker;
    return old;
}

std::vector<int> RegisteredAmpIds() { return IdsOf(gAmpMakers, kAmpIdCount); }

std::vector<int> RegisteredStompIds() { return IdsOf(gStompMakers, kStompIdCount); }

} // namespace Vorn::Dorvek::FX::TWMO::Engine::ModelFactory
