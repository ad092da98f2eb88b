#pragma once
// File names in the order a file browser shows them in the current locale: case and width
// ignored, digits compared as numbers ("2" before "10"), and names equal by those rules still
// put in one fixed order. Uses ICU collation.

#include <memory>
#include <string>

class DrumFileNameOrder {
public:
    DrumFileNameOrder();
    ~DrumFileNameOrder();
    DrumFileNameOrder(const DrumFileNameOrder&) = delete;
    DrumFileNameOrder& operator=(const DrumFileNameOrder&) = delete;

    // Whether a comes before b (UTF-8 names).
    bool operator()(const std::string& a, const std::string& b) const;

private:
    struct Collators;
    std::unique_ptr<Collators> collators_;
};
