#pragma once
// The numbers the interface layer decides for itself: touches, hit testing, screens, ticks
// and the font files standing in for the phone's typefaces.

namespace Platform::UI::Constants {

// A touch counts as the next tap of a series when it begins this soon after the last
// touch ended, this close to it on each axis, and the last touch moved at most this far.
inline constexpr double kTapSeriesSeconds = 0.35;
inline constexpr float kTapSeriesDistance = 100.0f;
inline constexpr float kTapMaximumMovement = 10.0f;
// Views more transparent than this let touches through.
inline constexpr float kHitAlphaThreshold = 0.01f;
// How far outside its control a touch may end and still count as inside (the phone's
// touch slop around a control).
inline constexpr float kControlTouchSlop = 70.0f;

// Portrait screen sizes in points.
inline constexpr float kPhone35Width = 320, kPhone35Height = 480;
inline constexpr float kPhone4Width = 320, kPhone4Height = 568;
inline constexpr float kPadWidth = 768, kPadHeight = 1024;
inline constexpr float kScreenScale = 2.0f;
// The keyboard's height: portrait phone, landscape phone, portrait tablet, landscape tablet.
inline constexpr float kKeyboardPhonePortrait = 216, kKeyboardPhoneLandscape = 162;
inline constexpr float kKeyboardPadPortrait = 264, kKeyboardPadLandscape = 352;
inline constexpr double kRotationSeconds = 0.4;

// Gestures: a pan begins after this much movement; a long press after this long by default,
// and fails once its touch moves further than this; a swipe covers this distance within this
// time; a pinch of two touches begins once their distance changes this much.
inline constexpr float kPanStartDistance = 10.0f;
inline constexpr double kLongPressSeconds = 0.5;
inline constexpr float kLongPressAllowableMovement = 10.0f;
inline constexpr float kSwipeDistance = 50.0f;
inline constexpr double kSwipeSeconds = 0.5;
inline constexpr float kPinchStartDistance = 10.0f;
// Velocities are measured over the last moves within this time.
inline constexpr double kVelocityWindowSeconds = 0.1;

// Scroll views: one that delays content touches passes a still touch on after this time; a
// move further than this before then scrolls instead. Paging and bouncing back take this
// long; a flick's speed falls by this factor each millisecond and stops below the last.
inline constexpr double kDelayedTouchSeconds = 0.15;
inline constexpr float kScrollStartDistance = 10.0f;
inline constexpr double kPagingSeconds = 0.3;
inline constexpr double kDecelerationPerMillisecond = 0.998;
inline constexpr float kStoppedVelocity = 10.0f;
// A paged drag released faster than this turns to the next page in its direction.
inline constexpr float kPagingFlickVelocity = 200.0f;
inline constexpr float kIndicatorThickness = 3.0f;

// The keyboard slides in and out over this time.
inline constexpr double kKeyboardSeconds = 0.25;

// Pushing and popping a controller, and presenting or dismissing one modally.
inline constexpr double kPushSeconds = 0.3;
inline constexpr double kModalSeconds = 0.3;
// A form sheet on a tablet, centred over the interface dimmed to this alpha of black.
inline constexpr float kFormSheetWidth = 540, kFormSheetHeight = 620;
inline constexpr float kDimmingAlpha = 0.4f;

// The display refreshes this often; a display link at interval n ticks every n-th refresh.
inline constexpr double kDisplayRefreshHz = 60.0;

inline constexpr const char* kSansFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* kSansBoldFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
inline constexpr const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* kMonoBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
inline constexpr const char* kSansPackage = "fonts-liberation2";
inline constexpr const char* kMonoPackage = "fonts-dejavu-core";

} // namespace Platform::UI::Constants
