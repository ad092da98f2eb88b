/*
 * Checks that registerWidgetClasses alone lets a fresh registry create each listed view by name,
 * with className giving the same name back, and find the selector's itemSelected: action.
 */
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <gtest/gtest.h>

TEST(WidgetClasses, LayoutsCanNameTheSmallViewsAndTheSelectorBeforeAnyIsMade)
{
    Platform::UI::ClassRegistry registry;
    registerWidgetClasses(registry);
    for (const char* name : {"UXSelector", "VornStepSlider", "UXDigitLabel", "UXImageInView", "UXScrollView"}) {
        const auto made = registry.create(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->className(), name);
    }
    EXPECT_TRUE(registry.findAction("UXSelector", "itemSelected:"));
}
