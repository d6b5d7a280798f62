// The strip both tab bars draw: text tabs (or caller-built views) with an indicator under the
// selected one, either sharing the width equally (fixed) or at their natural widths from the left
// (scrolling). A scrolling strip can be dragged with the mouse; its 4 px scrollbar shows only with
// desktop chrome.
#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QScrollArea;

namespace tavoro {

class TabStrip : public QWidget {
  Q_OBJECT
 public:
  using LabelBuilder = std::function<QWidget*(const QString& label)>;

  struct Look {
    QColor selected;
    QColor unselected;
    QColor indicator;
    QFont::Weight selectedWeight = QFont::DemiBold;
    QFont::Weight unselectedWeight = QFont::Medium;
  };

  explicit TabStrip(QWidget* parent = nullptr);

  void setTabs(const QStringList& labels, LabelBuilder builder = {});
  void setLook(const Look& look);
  void setScrollable(bool scrollable);
  bool isScrollable() const { return _scrollable; }
  void setCurrent(int index);
  int current() const { return _current; }
  void setScrollbarShown(bool shown);
  int count() const { return int(_tabs.size()); }
  QWidget* tab(int index) const;
  QScrollArea* scrollArea() const { return _scroll; }
  // Text tabs' natural width: the label at 13 px semi-bold plus 16 px on each side.
  static constexpr int tabPadding = 16;

 signals:
  void tabClicked(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  // Scrolls the current tab into view (scrolling strips only).
  void showCurrent();

  QScrollArea* _scroll;
  QWidget* _content;
  QHBoxLayout* _row;
  std::vector<QWidget*> _tabs;
  Look _look;
  bool _scrollable = false;
  int _current = 0;
  // Mouse drag of a scrolling strip.
  bool _pressed = false;
  bool _dragging = false;
  int _pressX = 0;
  int _pressScroll = 0;
};

}  // namespace tavoro
