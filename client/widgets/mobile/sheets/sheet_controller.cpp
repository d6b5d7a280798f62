/*
 * Passes size reads and moves on to the attached sheet; with none, or once it is destroyed, the
 * size is 0 and moves do nothing.
 */
#include "widgets/mobile/sheets/sheet_controller.h"

#include "widgets/mobile/sheets/draggable_sheet_base.h"

namespace tavoro {

double SheetController::size() const {
  return _sheet ? _sheet->sheetSize() : 0;
}

void SheetController::jumpTo(double size) {
  if (_sheet) _sheet->jumpTo(size);
}

void SheetController::animateTo(double size, Milliseconds duration, const QEasingCurve& curve) {
  if (_sheet) _sheet->animateTo(size, duration, curve);
}

}  // namespace tavoro
