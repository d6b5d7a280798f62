// The phone counter's search: the shared full-page keyword search configured for the counter
// (its label, the hint of the catalogue source, the current search text, the store's product
// keyword history) with suggestions of its own. It gives the keyword; the counter searches it.
#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace tavoro {

class CounterSearchScreen {
 public:
  // The submitted keyword (trimmed, not empty), or none when the cashier goes back or no counter
  // controller is registered. The suggestions come from the controller; a failed fetch shows
  // none.
  static QCoro::Task<std::optional<QString>> open(QWidget* context);
};

}  // namespace tavoro
