/*
 * Builds a font in steps: the registry turns the name into a file, the file into a cached
 * typeface, and the typeface at the wanted size into the body used for measuring and drawing. If
 * no typeface loads, the body keeps JUCE's default font.
 */
#include "Platform/UI/Drawing/Font.h"

#include "Platform/UI/Drawing/FontRegistry.h"
#include "Platform/UI/Juce/FontBody.h"

#include <map>
#include <mutex>

namespace Platform::UI {

namespace {

// Typefaces load once per file and stay for the run.
juce::Typeface::Ptr typefaceFromFile(const std::filesystem::path& file)
{
    static std::mutex mutex;
    static std::map<std::filesystem::path, juce::Typeface::Ptr> loaded;
    // Held through the load as well, so two threads asking for one file do not both read it.
    std::lock_guard lock(mutex);
    // A failed load leaves an empty entry, and the next request tries the file again.
    auto& face = loaded[file];
    if (!face) {
        juce::MemoryBlock data;
        if (juce::File(file.string()).loadFileAsData(data))
            face = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    }
    return face;
}

} // namespace

Font::Font(std::string name, float size, std::shared_ptr<const Body> body)
    : name_(std::move(name)), size_(size), body_(std::move(body))
{
}

Font Font::named(const std::string& name, float size)
{
    auto body = std::make_shared<Body>();
    if (auto face = typefaceFromFile(FontRegistry::shared().fileFor(name)))
        body->font = juce::Font(face).withPointHeight(size);
    return Font(name, size, std::move(body));
}

float Font::widthOf(const std::string& text) const
{
    return body_->font.getStringWidthFloat(juce::String::fromUTF8(text.c_str()));
}
// JUCE's height is ascent plus descent, which need not equal the point size.
float Font::lineHeight() const { return body_->font.getHeight(); }

} // namespace Platform::UI
