#pragma once
// The stomp panel catalogue as data: for each panel class, the model it fronts, its layout
// and its knob film and sample (null: the panel base's own).

#include <string>
#include <vector>

namespace StompPanels {

struct Row {
    const char* className;
    int model;
    const char* nib;
    const char* film = nullptr;
    const char* sample = nullptr;
};

// Every stomp panel but the vocal ones, which have catalogues of their own.
const std::vector<Row>& rows();
// The vocal panels (models 22 to 26), each a class with logic of its own.
const std::vector<Row>& vocalRows();
// Null for a class neither list holds.
const Row* rowOfClass(const std::string& className);

// The noise filter's layout and films differ by edition family; the first family that
// matches wins, and any other gets the standard panel.
struct NoiseFilterChoice {
    const char* family;
    const char* nib;
    const char* film;
    const char* sample;
};
const NoiseFilterChoice* noiseFilterFor(const std::string& productClass);

} // namespace StompPanels
