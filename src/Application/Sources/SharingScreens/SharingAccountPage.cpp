/*
 * Builds the account form from a list of fields and leaves the stored values and the check itself
 * to the derived page. The derived constructor registers the button actions by name, and
 * loadView() later creates the controls and attaches those names.
 */
#include "Application/Sources/SharingScreens/SharingAccountPage.h"

#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;

namespace {

// A step of 44 leaves 13 between fields 31 high, and the page is 280 + 2 * 20 = 320 wide.
constexpr float kMargin = 20, kFieldHeight = 31, kRowStep = 44, kWidth = 280;
constexpr unsigned kPortraitMask = 2u | 4u;

} // namespace

SharingAccountPage::SharingAccountPage(const std::string& title, std::vector<Field> fieldLayout, bool tablet)
    : layout_(std::move(fieldLayout)), tablet_(tablet)
{
    setTitle(title);
    navigationItem().title = title;
}

void SharingAccountPage::registerPageClass(const std::string& className)
{
    // The action names must equal the strings given to addTarget() in loadView(). "dismiss" leads
    // to onDoneButton(), which takes the control argument that dismiss() lacks.
    auto& registry = ClassRegistry::shared();
    registry.defineClass(className, "ViewController");
    registry.addAction<SharingAccountPage>(className, "onCancel", &SharingAccountPage::onCancelButton);
    registry.addAction<SharingAccountPage>(className, "dismiss", &SharingAccountPage::onDoneButton);
}

unsigned SharingAccountPage::supportedInterfaceOrientations() const
{
    return tablet_ ? kOrientationMaskLandscape : kPortraitMask;
}

void SharingAccountPage::loadView()
{
    auto page = View::make(Rect(0, 0, kWidth + 2 * kMargin, 400));
    page->setBackgroundColor(Color::white(0.93f));
    // Asked here and not in the constructor, where the derived page's override could not be
    // reached yet.
    const auto values = storedValues();
    // shared_from_this() needs a page already owned by a shared_ptr, another reason to wait for
    // loadView().
    const auto delegate = std::dynamic_pointer_cast<TextFieldDelegate>(shared_from_this());
    float y = kMargin;
    // y ends one step below the last field, where the buttons go: four fields start at 20, 64, 108
    // and 152, the buttons at 196.
    for (std::size_t i = 0; i < layout_.size(); ++i, y += kRowStep) {
        auto field = TextField::make(Rect(kMargin, y, kWidth, kFieldHeight));
        field->setTag(static_cast<int>(i));
        field->setPlaceholder(layout_[i].placeholder);
        field->setSecureTextEntry(layout_[i].secure);
        // A value list shorter than the layout leaves the remaining fields empty.
        field->setText(i < values.size() ? values[i] : std::string());
        field->setDelegate(delegate);
        page->addSubview(field);
        fields.push_back(field);
    }
    mpActivity = ActivityIndicator::make(false, Color::white(0.3f));
    mpActivity->setFrame(Rect(kMargin, y + 4, 20, 20));
    page->addSubview(mpActivity);
    mpCancelButton = Button::make(Rect(kMargin + 40, y, 104, 29));
    mpCancelButton->setTitle("Cancel", kStateNormal);
    mpCancelButton->setHidden(true);
    page->addSubview(mpCancelButton);
    doneButton = Button::make(Rect(kMargin + kWidth - 104, y, 104, 29));
    doneButton->setTitle("Done", kStateNormal);
    page->addSubview(doneButton);
    setView(page);
    mpCancelButton->addTarget(shared_from_this(), "onCancel", kTouchUpInside);
    doneButton->addTarget(shared_from_this(), "dismiss", kTouchUpInside);
}

bool SharingAccountPage::textFieldShouldReturn(TextField& field)
{
    // The tag is the field's index. With four fields, tag 2 moves on to field 3, while tag 3 gives
    // 4 and starts the check.
    const auto next = static_cast<std::size_t>(field.tag()) + 1;
    if (next < fields.size()) {
        fields[next]->becomeFirstResponder();
    } else {
        field.resignFirstResponder();
        validate();
    }
    return true;
}

void SharingAccountPage::showBusy(bool busy)
{
    // Before loadView() there are no controls; the indicator and the cancel button are made
    // together, so one test covers both.
    if (!mpActivity)
        return;
    if (busy)
        mpActivity->startAnimating();
    else
        mpActivity->stopAnimating();
    mpCancelButton->setHidden(!busy);
}

void SharingAccountPage::dismiss()
{
    // Presentation is tested first; a page neither presented nor directly inside a navigation
    // controller stays where it is.
    if (presentingViewController()) {
        dismissViewController(true);
        return;
    }
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->popViewController(true);
}
