// Pieces shared by the app's sheets: the grab handle and the sheet title block.
#pragma once

#include <QWidget>

#include <optional>

class QToolButton;

namespace tavoro {

// A 40 × 4 rounded bar (or as wide as `setBarWidth` says) centred in its row, in `color`.
class SheetGrabHandle : public QWidget {
  Q_OBJECT
 public:
  SheetGrabHandle(const QColor& color, int above, int below, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {_barWidth, _above + 4 + _below}; }
  void setBarWidth(int width);
  int barWidth() const { return _barWidth; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _color;
  int _above;
  int _below;
  int _barWidth = 40;
};

// Title (17 px, bold) with the subtitle under it when not blank (12 px, muted, one line).
QWidget* makeSheetTitleBlock(const QString& title, const std::optional<QString>& subtitle, QWidget* parent);

// The rounded cross close button of sheets (muted colour, tooltip "Close").
QToolButton* makeSheetCloseButton(QWidget* parent, const QString& objectName);

}  // namespace tavoro
