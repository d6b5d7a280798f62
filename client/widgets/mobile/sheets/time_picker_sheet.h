// The phone and tablet time picker: a bottom sheet with the three time wheels under a title and a
// full-width confirm button. It gives back the chosen time as "HH:mm", or none when it is closed
// (close button, a press outside, a drag down, Escape).
#pragma once

#include "widgets/mobile/sheets/picker_sheet_frame.h"
#include "widgets/shared/overlay_route.h"

#include <QDateTime>
#include <QTime>

#include <optional>

namespace tavoro {

class TimeWheelPicker;

// The sheet's content: the wheels start at `value` when it reads as a time, else at
// `defaultTime`. The confirm button stays disabled while the wheels show the time `value` held,
// so only a change can be confirmed; without a readable `value` it is enabled from the start.
class TimePickerSheetContent : public PickerSheetFrame {
  Q_OBJECT
 public:
  TimePickerSheetContent(QTime defaultTime, const QString& title, const QString& value, const QString& confirmText,
                         QWidget* parent = nullptr);

  TimeWheelPicker* wheels() const { return _wheels; }
  // "HH:mm" of the selection.
  QString selectionText() const;
  // "HH:mm" of the time `value` held, or none.
  std::optional<QString> openingLabel() const { return _openingLabel; }

 private:
  void selectionChanged(QTime time);
  void updateConfirm();

  TimeWheelPicker* _wheels = nullptr;
  // Only the hour and minute of it matter.
  QDateTime _selection;
  std::optional<QString> _openingLabel;
};

OverlayRoute* openTimePickerSheet(QWidget* context, QTime defaultTime, const QString& title, const QString& value,
                                  const QString& confirmText = QStringLiteral("Set Time"));

QCoro::Task<std::optional<QString>> showTimePickerSheet(QWidget* context, QTime defaultTime, QString title,
                                                        QString value,
                                                        QString confirmText = QStringLiteral("Set Time"));

}  // namespace tavoro
