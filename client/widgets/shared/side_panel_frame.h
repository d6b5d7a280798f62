// The frame of a panel docked at the window's right edge: a title bar with a close control over
// the panel's body, a separator line on its left edge.
#pragma once

#include <QFrame>

#include <functional>

class QVBoxLayout;

namespace tavoro {

class SidePanelFrame : public QFrame {
  Q_OBJECT
 public:
  // `close` runs when the close control is pressed; `idPrefix` names the parts ("<prefix>_close").
  SidePanelFrame(const QString& title, const QString& idPrefix, std::function<void()> close, QWidget* parent = nullptr);
  QVBoxLayout* body() const { return _body; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* _body;
};

}  // namespace tavoro
