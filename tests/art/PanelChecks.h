#pragma once
// What the panel tour asks of every laid-out panel, each answering with the faults it
// found, one line per fault naming the text or view: text that overflows its frame or is
// clipped by an ancestor, sibling controls and captions that overlap, captions and readouts
// with too little contrast against what is drawn behind them (WCAG's ratio, measured on the
// rendered panel), text that something drawn after it covers, controls a tap cannot reach, and
// text in another font family than the art's own.

#include "Platform/UI/Geometry/Color.h"
#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

namespace PanelChecks {

// WCAG 2's contrast ratio of two opaque colours: (L1 + 0.05) / (L2 + 0.05), the lighter's
// relative luminance over the darker's.
double contrastRatio(Platform::UI::Color a, Platform::UI::Color b);

// Every shown label's text fits its frame, measured with its font, and lies inside every
// ancestor that clips.
std::vector<std::string> textFaults(Platform::UI::View& root);

// No two shown siblings among controls and labels with text overlap, unless one holds the
// other whole (a value printed on its button).
std::vector<std::string> overlapFaults(Platform::UI::View& root);

// Every shown label's text against the mean of the pixels behind it, drawn without the
// labels, at the scale given.
std::vector<std::string> contrastFaults(Platform::UI::View& root, double minimum = 4.5, float scale = 2);

// Every shown label's text shows in the rendered panel as it draws alone: a view drawn above
// it (a later sibling of it or of an ancestor) covers none of its ink. Only what its clipping
// ancestors let through counts; text they cut is textFaults' to report.
std::vector<std::string> coveredTextFaults(Platform::UI::View& root, float scale = 2);

// Every shown control that takes touches gets a tap at its centre: nothing drawn above it
// takes the tap first, and no ancestor's bounds leave it out. A control a scroll view holds
// out of view is left for when it scrolls in.
std::vector<std::string> unreachableControlFaults(Platform::UI::View& root);

// Every shown label's words stand apart as a player reads them: no lower-case letter runs
// into a capital ("TremoloRate"); a word that starts with a number is a value with its
// unit ("1.6kHz") and may.
std::vector<std::string> runTogetherTextFaults(Platform::UI::View& root);
// The same rule for a text painted into the art.
bool runsWordsTogether(const std::string& text);

// Every shown label's font comes from the family of the font named.
std::vector<std::string> fontFaults(Platform::UI::View& root, const std::string& familyFont);

} // namespace PanelChecks
