/*
 * Joins phase and step into one line of the lifecycle log.
 */
#include "app/Lifecycle.h"

namespace vantrel {

Q_LOGGING_CATEGORY(lcLifecycle, "vantrel.lifecycle", QtInfoMsg)

void LogLifecycle(std::string_view phase, std::string_view step) {
  // Returns before any text is converted, so a disabled log costs little.
  if (!lcLifecycle().isDebugEnabled()) return;
  qCDebug(lcLifecycle).noquote() << QString::fromUtf8(phase.data(), static_cast<qsizetype>(phase.size())) + ": " +
                                        QString::fromUtf8(step.data(), static_cast<qsizetype>(step.size()));
}

}  // namespace vantrel
