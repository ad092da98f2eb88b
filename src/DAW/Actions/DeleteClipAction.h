#pragma once
// Deleting a clip: its track is marked edited and the clip removed, both with undo.

#include "DAW/Project.h"

namespace Vorn::DAW::Actions {

class DeleteClipAction {
public:
    explicit DeleteClipAction(const Project::Item& clip) : clip_(clip) {}
    void perform();

private:
    Project::Item clip_;
};

} // namespace Vorn::DAW::Actions
