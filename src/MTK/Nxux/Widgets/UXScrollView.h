#pragma once
// A scroll view whose layout holds its content as one subview: once loaded, it scrolls over
// exactly that subview's size.

#include "Platform/UI/Containers/ScrollView.h"

class UXScrollView : public Platform::UI::ScrollView {
public:
    std::string className() const override { return "UXScrollView"; }
    void awakeFromLayout() override
    {
        if (!subviews().empty())
            setContentSize(subviews().front()->frame().size);
    }
};
