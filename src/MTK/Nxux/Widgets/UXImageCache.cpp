/*
 * Serves images by name from one store shared by all callers, and builds a new store when the
 * shared sources list other folders or change the tablet flag.
 */
#include "MTK/Nxux/Widgets/UXImageCache.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ImageStore.h"

#include <memory>

Platform::UI::Image UXImageCache::imageNamed(const std::string& name)
{
    struct Cache {
        std::vector<std::filesystem::path> folders;
        bool tablet = false;
        std::unique_ptr<Platform::UI::ImageStore> store;
    };
    static Cache cache;
    const UXImageSources& sources = UXSharedMappedImages::shared().sources();
    // The first call finds no store and builds one. The copied folders and flag record what the
    // store was built from.
    if (!cache.store || cache.folders != sources.imageFolders || cache.tablet != sources.tablet) {
        cache.folders = sources.imageFolders;
        cache.tablet = sources.tablet;
        cache.store = std::make_unique<Platform::UI::ImageStore>(cache.folders, cache.tablet);
    }
    return cache.store->named(name);
}
