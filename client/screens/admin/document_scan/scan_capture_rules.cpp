/*
 * Cleans failure messages for display and derives the drop area's height from the room available,
 * both without any state.
 */
#include "screens/admin/document_scan/scan_capture_rules.h"

#include <algorithm>
#include <cmath>

namespace tavoro {

QString scanFailureText(const QString& message, const QString& fallback) {
  QString text = message;
  for (const QLatin1String prefix : {QLatin1String("Exception: "), QLatin1String("Bad state: ")}) {
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) text.remove(at, prefix.size());
  }
  text = text.trimmed();
  return text.isEmpty() ? fallback : text;
}

int scanDropAreaHeight(int availableHeight) {
  // A height of 600 gives 270 - 40 = 230; 400 gives 140, which is raised to 200.
  const double wanted = availableHeight * 0.45 - 40.0;
  return int(std::lround(std::clamp(wanted, 200.0, 340.0)));
}

}  // namespace tavoro
