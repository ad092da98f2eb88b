#pragma once
// A typeface by name and a size in points. Names resolve through the FontRegistry to fixed
// font files; copies share the loaded typeface.

#include <memory>
#include <string>

namespace Platform::UI {

class Font {
public:
    struct Body;

    static Font named(const std::string& name, float size);
    static Font system(float size) { return named("system", size); }
    static Font boldSystem(float size) { return named("system-bold", size); }

    const std::string& name() const { return name_; }
    float size() const { return size_; }
    float widthOf(const std::string& text) const;
    float lineHeight() const;
    const Body& body() const { return *body_; }

private:
    Font(std::string name, float size, std::shared_ptr<const Body> body);
    std::string name_;
    float size_ = 0;
    std::shared_ptr<const Body> body_;
};

} // namespace Platform::UI
