// The status cell of data tables: a pill for the status word the server sent. Without a tone the
// word picks its own (as `StatusPill::forLabel`, "—" for a blank word); with one, the word's
// display form in that tone (a blank word gives an empty pill).
#pragma once

#include "widgets/shared/status_pill.h"

#include <optional>

namespace tavoro {

class DatatableStatusPill : public StatusPill {
  Q_OBJECT
 public:
  explicit DatatableStatusPill(const std::optional<QString>& status, std::optional<StatusTone> tone = std::nullopt,
                               QWidget* parent = nullptr);

  // The text and tone the pill shows for `status` and `tone`.
  static QString labelFor(const std::optional<QString>& status, std::optional<StatusTone> tone);
  static StatusTone toneFor(const std::optional<QString>& status, std::optional<StatusTone> tone);

  // The painted form for table cells: the pill's size, and the pill drawn at `topLeft`.
  static QSize paintedSize(const QString& label);
  static void paint(QPainter& painter, const QPoint& topLeft, const QString& label, StatusTone tone);
};

}  // namespace tavoro
