/*
 * Looks pictures up in one of two stores, phone or tablet, which share the same folders.
 */
#include "Application/Sources/MainScreen/MainScreenPictures.h"

#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"

Platform::UI::Image MainScreenPicture(const std::string& name, bool tablet)
{
    using Platform::UI::ImageStore;
    // Built on the first call and kept, so later changes to the environment have no effect.
    static const auto folders = Platform::UI::imageFolders(Platform::Folders::FromEnvironment().Resources());
    static ImageStore phone(folders, false), pad(folders, true);
    return (tablet ? pad : phone).named(name);
}
