#pragma once
// An outlet that fills one slot of an array of views the page keeps: the pages whose layouts
// hold a row of like views (lamps, tiles, meters) name each by its own outlet.

#include "Platform/UI/Views/ClassRegistry.h"

#include <array>
#include <memory>
#include <string>

template <typename Page, typename V, std::size_t N>
void addSlotOutlet(Platform::UI::ClassRegistry& registry, const std::string& className, const std::string& outlet,
                   std::array<std::shared_ptr<V>, N> Page::*slots, std::size_t index)
{
    registry.addOutlet(className, outlet,
                       [slots, index](Platform::UI::Responder& owner, const Platform::UI::View::Ptr& view) {
                           auto* page = dynamic_cast<Page*>(&owner);
                           auto typed = std::dynamic_pointer_cast<V>(view);
                           if (!page || index >= N || (view && !typed))
                               return false;
                           (page->*slots)[index] = std::move(typed);
                           return true;
                       });
}

// An outlet that fills one part of one slot of an array of like groups (a row's label and
// buttons, an input's column), for the pages whose layouts repeat a group of views.
template <typename Page, typename Slot, std::size_t N, typename V>
void addSlotPartOutlet(Platform::UI::ClassRegistry& registry, const std::string& className, const std::string& outlet,
                       std::array<Slot, N> Page::*slots, std::size_t index, std::shared_ptr<V> Slot::*part)
{
    registry.addOutlet(className, outlet,
                       [slots, index, part](Platform::UI::Responder& owner, const Platform::UI::View::Ptr& view) {
                           auto* page = dynamic_cast<Page*>(&owner);
                           auto typed = std::dynamic_pointer_cast<V>(view);
                           if (!page || index >= N || (view && !typed))
                               return false;
                           (page->*slots)[index].*part = std::move(typed);
                           return true;
                       });
}
