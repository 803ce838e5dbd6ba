// The lifecycle log: every step of the program's start-up and shut-down, one
// debug line each, in the category "vantrel.lifecycle" (off by default; turn
// it on with QT_LOGGING_RULES="vantrel.lifecycle.debug=true"). The lines say
// in which order windows were made, the start-up ran and the shut-down
// handed over and wrote its files, which is what the start-up tests check.
// Main thread only.
#pragma once

#include <QLoggingCategory>
#include <string_view>

namespace vantrel {

Q_DECLARE_LOGGING_CATEGORY(lcLifecycle)

// One step, e.g. LogLifecycle("window created", "DeckForm") gives the line
// "window created: DeckForm".
void LogLifecycle(std::string_view phase, std::string_view step);

}  // namespace vantrel
