// The desktop time picker: a small centred dialog with a 12-hour time editor ("h:mm AM"), Cancel
// and OK. OK (or Enter in the editor) gives back the time shown, even when it is the time the
// dialog opened with; Cancel, the close mark, Escape and a press outside give none.
#pragma once

#include "widgets/shared/overlay_route.h"

#include <QTime>

#include <optional>

class QTimeEdit;

namespace tavoro {

class DialogSurface;

class TimePickerDialogContent : public QWidget {
  Q_OBJECT
 public:
  explicit TimePickerDialogContent(QTime initial, QWidget* parent = nullptr);

  QTimeEdit* editor() const { return _editor; }
  // Closes the dialog with the time shown.
  void confirm();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimeEdit* _editor = nullptr;
};

OverlayRoute* openTimePickerDialog(QWidget* context, QTime initial);

QCoro::Task<std::optional<QTime>> showTimePickerDialog(QWidget* context, QTime initial);

}  // namespace tavoro
