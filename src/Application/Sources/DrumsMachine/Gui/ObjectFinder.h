#pragma once
// Takes single views from the interface file "ObjectTypes", whose root's subviews are its
// objects: the first of the class asked for (or a class derived from it). The file is loaded
// afresh on every call, so every call gives a new view; a class the file lacks gives none.

#include "Platform/UI/Views/Responder.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

class ObjectFinder : public Platform::UI::Responder {
public:
    static constexpr const char* kLayoutName = "ObjectTypes";

    std::string className() const override { return "ObjectFinder"; }

    static Platform::UI::View::Ptr objectOfType(const std::string& className);
    template <typename T>
    static std::shared_ptr<T> objectOfType(const std::string& className)
    {
        return std::dynamic_pointer_cast<T>(objectOfType(className));
    }
};
