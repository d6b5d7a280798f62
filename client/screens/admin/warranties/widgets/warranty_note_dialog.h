#pragma once
// Asks for one free-text note ("Add Note"): a dialog min(screen − 48, 480) wide with a focused
// field of at least four lines that grows with its text. "Save" answers the text trimmed (maybe
// empty); any other way out answers none. The caller sends the note.
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class WarrantyNoteDialog {
 public:
  static QCoro::Task<std::optional<QString>> show(QWidget* context);
};

}  // namespace tavoro
