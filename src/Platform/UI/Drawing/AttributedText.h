#pragma once
// Text in runs, each with its own font and colour, drawn on one line or wrapped.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Geometry/Color.h"

#include <string>
#include <vector>

namespace Platform::UI {

class AttributedText {
public:
    struct Run {
        std::string text;
        Font font;
        Color color;
    };

    AttributedText() = default;
    AttributedText(std::string text, Font font, Color color) { append(std::move(text), std::move(font), color); }

    void append(std::string text, Font font, Color color)
    {
        runs_.push_back({std::move(text), std::move(font), color});
    }
    const std::vector<Run>& runs() const { return runs_; }
    bool isEmpty() const { return runs_.empty(); }
    std::string plainText() const
    {
        std::string all;
        for (const auto& run : runs_)
            all += run.text;
        return all;
    }

private:
    std::vector<Run> runs_;
};

} // namespace Platform::UI
