// A button drawn by what it holds: a row, a card or a crumb whose children make its look. It is a
// real button for the keyboard and assistive tools: it takes focus with Tab, and a click, Space,
// Enter or Return presses it (`clicked`). It paints nothing itself; subclasses that need a hover
// or press highlight paint it (`isDown()`, `underMouse()`, `hasFocus()`).
#pragma once

#include <QAbstractButton>

namespace tavoro {

class PressArea : public QAbstractButton {
  Q_OBJECT
 public:
  explicit PressArea(QWidget* parent = nullptr);

  // The layout's sizes when it has one.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace tavoro
