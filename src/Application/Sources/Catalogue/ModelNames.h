#pragma once
// The names a player reads for each amp and stomp model, by the catalogue's model index: the
// short form in capitals of the phone's page strip and the opener, and the title of the
// tablet's model list, which the model's front panel carries too. One table, so a model reads
// the same wherever it shows.

namespace ModelNames {

struct Names {
    const char* shortName;
    const char* title;
};

inline constexpr int kAmpCount = 26, kStompCount = 45;

// Null past the table.
const Names* Amp(int model);
const Names* Stomp(int model);

} // namespace ModelNames
