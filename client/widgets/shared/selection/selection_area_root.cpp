/*
 * Holds the page's selection area in one process-wide guarded pointer and clears what is selected
 * below it. clearSelection goes through labels, rich text editors and plain text editors in turn,
 * skipping those in an isolated region.
 */
#include "widgets/shared/selection/selection_area_root.h"

#include "widgets/shared/selection/isolated_selection_area.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <exception>

namespace tavoro {

namespace {
QPointer<QWidget>& rootArea() {
  // Built on first use, so the order of static initialisation does not matter.
  static QPointer<QWidget> area;
  return area;
}
}  // namespace

void SelectionAreaRoot::attach(QWidget* area) { rootArea() = area; }

QWidget* SelectionAreaRoot::area() { return rootArea().data(); }

void SelectionAreaRoot::clearSelection() {
  QWidget* root = rootArea().data();
  if (!root) return;
  try {
    for (QLabel* label : root->findChildren<QLabel*>()) {
      if (IsolatedSelectionArea::isIsolatedBelow(label, root)) continue;
      if (label->hasSelectedText()) label->setSelection(0, 0);
    }
    for (QTextEdit* edit : root->findChildren<QTextEdit*>()) {
      if (IsolatedSelectionArea::isIsolatedBelow(edit, root)) continue;
      // textCursor returns a copy, so the cleared cursor has to be set back; its position stays
      // where it was.
      QTextCursor cursor = edit->textCursor();
      if (cursor.hasSelection()) {
        cursor.clearSelection();
        edit->setTextCursor(cursor);
      }
    }
    for (QPlainTextEdit* edit : root->findChildren<QPlainTextEdit*>()) {
      if (IsolatedSelectionArea::isIsolatedBelow(edit, root)) continue;
      QTextCursor cursor = edit->textCursor();
      if (cursor.hasSelection()) {
        cursor.clearSelection();
        edit->setTextCursor(cursor);
      }
    }
  } catch (const std::exception&) {
    // Clearing is a courtesy before an action; it must never stop it.
  }
}

}  // namespace tavoro
