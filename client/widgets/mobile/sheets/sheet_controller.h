// Moves a draggable sheet from code: its current size (a fraction of the height available to
// it), a jump and an animated move. Attached while its sheet exists.
#pragma once

#include "app/config/timings.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

namespace tavoro {

class DraggableSheetBase;

class SheetController : public QObject {
  Q_OBJECT
 public:
  explicit SheetController(QObject* parent = nullptr) : QObject(parent) {}

  bool isAttached() const { return !_sheet.isNull(); }
  // 0 while detached.
  double size() const;
  void jumpTo(double size);
  void animateTo(double size, Milliseconds duration, const QEasingCurve& curve = QEasingCurve::OutCubic);

 signals:
  void sizeChanged(double size);

 private:
  friend class DraggableSheetBase;
  QPointer<DraggableSheetBase> _sheet;
};

}  // namespace tavoro
