/*
 * Lays out a black full-screen view with a picture and a spinner. The constructor settles the
 * picture's name, loadView() builds the empty views, and viewDidLoad() asks the picture source for
 * the image.
 */
#include "Application/Sources/MainScreen/InfoViewController.h"

#include "Application/Sources/MainScreen/SplashPicture.h"

using namespace Platform::UI;

namespace {
constexpr float kSpinnerSide = 37;
constexpr float kSpinnerBelowCentre = 120;
} // namespace

InfoViewController::InfoViewController(Rect screen, bool tablet, bool fourInch, std::string productClass,
                                       PictureSource pictures)
    : ViewController(tablet ? "iPad_Info" : "Info"), screen_(screen), tablet_(tablet),
      pictureName_(SplashPictureName(productClass, tablet, fourInch)), pictures_(std::move(pictures))
{
}

void InfoViewController::loadView()
{
    ViewController::loadView();
    auto root = view();
    root->setFrame(screen_);
    root->setBackgroundColor(Color::rgba(0, 0, 0));
    background_ = ImageView::make();
    background_->setFrame(Rect(0, 0, screen_.width(), screen_.height()));
    root->addSubview(background_);
    loadingIndicator_ = ActivityIndicator::make(true);
    loadingIndicator_->setFrame(Rect((screen_.width() - kSpinnerSide) / 2,
                                     (screen_.height() - kSpinnerSide) / 2 + kSpinnerBelowCentre, kSpinnerSide,
                                     kSpinnerSide));
    root->addSubview(loadingIndicator_);
}

void InfoViewController::viewDidLoad()
{
    // An empty source is allowed and leaves the image view without a picture.
    if (pictures_)
        background_->setImage(pictures_(pictureName_));
}

unsigned InfoViewController::supportedInterfaceOrientations() const
{
    // A tablet shows the splash in landscape, a phone upright or upside down.
    return tablet_ ? kOrientationMaskLandscape
                   : orientationMask(InterfaceOrientation::Portrait) |
                         orientationMask(InterfaceOrientation::PortraitUpsideDown);
}
