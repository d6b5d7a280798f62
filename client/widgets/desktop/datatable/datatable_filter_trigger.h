// The trigger box of the filter popover's controls: the control's label (13 px) above a 40 px box
// holding the value on one line, cut with an ellipsis, and a trailing mark (a drop-down arrow
// pointing up while open, or a calendar icon), or a clear button in its place. While the control's
// panel is open the border takes the focus colour.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tavoro {

class DatatableFilterBox : public QWidget {
  Q_OBJECT
 public:
  explicit DatatableFilterBox(QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return _text; }
  void setMark(AppIcon mark, int size);
  void setOpen(bool open);
  bool isOpen() const { return _open; }
  // Shows the clear button (and hides the mark) while set.
  void setClearable(bool clearable, const QString& toolTip = {});
  QToolButton* clearButton() const { return _clear; }

 signals:
  void clicked();
  void clearClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString _text;
  AppIcon _mark = AppIcon::arrowDropDown;
  int _markSize = 20;
  bool _open = false;
  QToolButton* _clear = nullptr;
};

// Label above box, fixed 180 px wide.
QLabel* makeDatatableFilterLabel(const QString& text, QWidget* parent);

}  // namespace tavoro
