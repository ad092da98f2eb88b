#pragma once
// What a picker shows, and what it tells when the player turns a wheel; the delegate's calls
// are optional apart from the titles.

#include <optional>
#include <string>

namespace Platform::UI {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView&, int row, int component) = 0;
    // None: the components share the width equally.
    virtual std::optional<float> widthForComponent(PickerView&, int /*component*/) { return std::nullopt; }
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

} // namespace Platform::UI
