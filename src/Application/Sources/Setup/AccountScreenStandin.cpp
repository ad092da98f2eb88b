/*
 * Builds a page in code, with its own title as caption and one button, and closes it by whichever
 * route it was opened. The constructor registers the action name that loadView later ties to the
 * button.
 */
#include "Application/Sources/Setup/AccountScreenStandin.h"

#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"

using namespace Platform::UI;

AccountScreenStandin::AccountScreenStandin(const std::string& title)
{
    // A function-local static, so the class is registered once per run, however many of these
    // screens are made.
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registry.defineClass("AccountScreenStandin", "ViewController");
        registry.addAction<AccountScreenStandin>("AccountScreenStandin", "onDone", &AccountScreenStandin::onDone);
        return true;
    }();
    (void)registered;
    setTitle(title);
}

void AccountScreenStandin::loadView()
{
    auto page = View::make(Rect(0, 0, 320, 400));
    page->setBackgroundColor(Color::white(0.93f));
    auto caption = std::make_shared<Label>();
    caption->setFrame(Rect(20, 20, 280, 24));
    caption->setText(title());
    page->addSubview(caption);
    doneButton = std::make_shared<Button>();
    doneButton->setFrame(Rect(20, 60, 104, 29));
    doneButton->setTitle("Done", kStateNormal);
    page->addSubview(doneButton);
    setView(page);
    // shared_from_this needs the screen to be owned by a shared_ptr before its view loads.
    doneButton->addTarget(shared_from_this(), "onDone", kTouchUpInside);
}

void AccountScreenStandin::onDone(Control*)
{
    // Presentation is tested first; with neither a presenter nor a navigation parent, Done does
    // nothing.
    if (presentingViewController()) {
        dismissViewController(true);
        return;
    }
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->popViewController(true);
}
