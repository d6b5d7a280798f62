// Keeps tappable things out of text selection: every label inside loses mouse and keyboard text
// selection, and the subtree shows the pointing-hand cursor, labels included. Labels added later
// are caught when they are polished.
#pragma once

#include <QWidget>

namespace tavoro {

class NonSelectable : public QWidget {
  Q_OBJECT
 public:
  // Wraps `child` (it becomes this widget's only content).
  explicit NonSelectable(QWidget* child, QWidget* parent = nullptr);

  // Marks an existing widget and its subtree in place; `handCursor` false only blocks selection.
  static void apply(QWidget* root, bool handCursor = true);
  // Whether `widget` lies inside a subtree marked by `apply` (or a `NonSelectable`).
  static bool isMarked(const QWidget* widget);

  QWidget* child() const { return _child; }

 private:
  QWidget* _child;
};

}  // namespace tavoro
