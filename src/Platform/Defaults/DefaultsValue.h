#pragma once
// One stored setting: a bool, an integer, a float, a string, a dictionary of further
// settings (the foot controller keeps its thirty settings in one dictionary) or an array of
// them (the Bluetooth devices to reconnect).

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

struct DefaultsValue;
using DefaultsDictionary = std::map<std::string, DefaultsValue>;
using DefaultsArray = std::vector<DefaultsValue>;

struct DefaultsValue {
    std::variant<bool, int, float, std::string, DefaultsDictionary, DefaultsArray> value;

    DefaultsValue() : value(false) {}
    DefaultsValue(bool v) : value(v) {}
    DefaultsValue(int v) : value(v) {}
    DefaultsValue(float v) : value(v) {}
    DefaultsValue(std::string v) : value(std::move(v)) {}
    DefaultsValue(const char* v) : value(std::string(v)) {}
    DefaultsValue(DefaultsDictionary v) : value(std::move(v)) {}
    DefaultsValue(DefaultsArray v) : value(std::move(v)) {}

    bool operator==(const DefaultsValue& other) const { return value == other.value; }
};

} // namespace Platform
