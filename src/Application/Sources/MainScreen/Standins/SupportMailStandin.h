#pragma once
// Stand-in for the support mail composer: a technical report written for the main screen.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"

class SupportMailStandin final : public StandinCalls {
public:
    void generateReportInView() { record("generateReportInView"); }
};
