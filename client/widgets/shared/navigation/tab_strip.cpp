/*
 * Lays tab buttons out in a row inside a scroll area and reports clicks on them through
 * `tabClicked`; a click leaves `_current` alone until `setCurrent()` is called. `setTabs()` builds
 * the buttons, `relayout()` sizes them for the fixed or the scrolling form, and `setLook()` hands
 * them their colours and selected state. In the scrolling form an event filter on the tabs and
 * their container turns a mouse drag into scrolling.
 */
#include "widgets/shared/navigation/tab_strip.h"
#include "widgets/shared/kit_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace tavoro {

namespace {

// A button that either draws its own label or holds a caller-built view, with a 2 px indicator
// along the bottom edge while selected.
class TabItem : public QAbstractButton {
 public:
  TabItem(const QString& label, QWidget* custom, QWidget* parent) : QAbstractButton(parent), _custom(custom) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (_custom) {
      auto* layout = new QHBoxLayout(this);
      // The 2 px at the bottom keep the view clear of the indicator.
      layout->setContentsMargins(TabStrip::tabPadding, 0, TabStrip::tabPadding, 2);
      _custom->setParent(this);
      // Mouse events fall through the view to this button, so a press on the view still counts as
      // a click on the tab.
      _custom->setAttribute(Qt::WA_TransparentForMouseEvents);
      layout->addWidget(_custom, 0, Qt::AlignCenter);
    }
  }

  void setLook(const TabStrip::Look& look, bool selected) {
    _look = look;
    _selected = selected;
    updateGeometry();
    update();
  }

  QFont labelFont() const {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(_selected ? _look.selectedWeight : _look.unselectedWeight);
    return font;
  }

  QSize sizeHint() const override {
    if (_custom) return {_custom->sizeHint().width() + 2 * TabStrip::tabPadding, 40};
    QFont measure = labelFont();
    // Measured semi-bold whatever the current weight, so selecting a tab doesn't change its width
    // and shift its neighbours. A label 50 px wide gives 50 + 2 * 16 = 82.
    measure.setWeight(QFont::DemiBold);
    return {qCeil(QFontMetricsF(measure).horizontalAdvance(text())) + 2 * TabStrip::tabPadding, 40};
  }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!_custom) {
      painter.setFont(labelFont());
      painter.setPen(_selected ? _look.selected : _look.unselected);
      // Painting keeps only 4 px free on each side, so a squeezed tab in a fixed strip uses up its
      // padding before the label is elided.
      const QRect area = rect().adjusted(4, 0, -4, -2);
      const QString shown = QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, area.width());
      painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
    if (_selected) painter.fillRect(QRect(0, height() - 2, width(), 2), _look.indicator);
  }

 private:
  QWidget* _custom;
  TabStrip::Look _look;
  bool _selected = false;
};

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tab_strip"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("tab_strip_scroll"));
  // The tabs take the keyboard; the strip that scrolls them is no Tab stop of its own (a screen
  // reader would land on an unnamed pane there).
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setStyleSheet(QStringLiteral(
      "QScrollArea { background: transparent; } QScrollBar:horizontal { height: 4px; background: transparent; }"
      " QScrollBar::handle:horizontal { background: rgba(128,128,128,0.45); border-radius: 2px; min-width: 24px; }"
      " QScrollBar::add-line, QScrollBar::sub-line { width: 0; }"));
  _scroll->viewport()->setAutoFillBackground(false);
  _content = new QWidget(_scroll);
  _content->setAutoFillBackground(false);
  _row = new QHBoxLayout(_content);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(0);
  kit::setSeeThroughContent(_scroll, _content);
  // Catches drags that start on the empty stretch beside the tabs.
  _content->installEventFilter(this);
  layout->addWidget(_scroll);
}

QWidget* TabStrip::tab(int index) const {
  return index >= 0 && index < int(_tabs.size()) ? _tabs[index] : nullptr;
}

void TabStrip::setTabs(const QStringList& labels, LabelBuilder builder) {
  for (QWidget* tab : _tabs) delete tab;
  _tabs.clear();
  for (int i = 0; i < labels.size(); ++i) {
    auto* item = new TabItem(labels[i], builder ? builder(labels[i]) : nullptr, _content);
    item->setObjectName(QStringLiteral("tab_%1").arg(i));
    item->installEventFilter(this);
    connect(item, &QAbstractButton::clicked, this, [this, i] { emit tabClicked(i); });
    // Shown now, not when the layout gets to it: laid out at once, so the strip can scroll the
    // current tab into view before the next turn (it would scroll to the unplaced tab's 0).
    if (_content->isVisible()) item->show();
    _tabs.push_back(item);
  }
  // Going from five tabs to three with index 4 current makes index 2 current; an empty strip gets
  // 0.
  _current = std::clamp(_current, 0, std::max(0, int(_tabs.size()) - 1));
  relayout();
  // The new items start unselected and with default colours.
  setLook(_look);
}

void TabStrip::setLook(const Look& look) {
  _look = look;
  for (int i = 0; i < int(_tabs.size()); ++i) static_cast<TabItem*>(_tabs[i])->setLook(_look, i == _current);
}

void TabStrip::setCurrent(int index) {
  // Stored unclamped: with an index outside the tabs no tab is drawn selected or scrolled to, and
  // the next `setTabs()` brings it into range.
  _current = index;
  setLook(_look);
  showCurrent();
}

void TabStrip::showCurrent() {
  if (!_scrollable) return;
  if (QWidget* tab = this->tab(_current)) _scroll->ensureWidgetVisible(tab, 24, 0);
}

void TabStrip::setScrollable(bool scrollable) {
  if (scrollable == _scrollable && _row->count() > 0) return;
  _scrollable = scrollable;
  relayout();
  showCurrent();
}

void TabStrip::setScrollbarShown(bool shown) {
  _scroll->setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Deleting what `takeAt()` returns removes only the layout's item. The tabs live on as children of
// `_content` and are added again with the policy of the current form.
void TabStrip::relayout() {
  while (_row->count() > 0) delete _row->takeAt(0);
  for (QWidget* tab : _tabs) {
    // Fixed strips share the width equally; scrolling ones keep natural widths from the left.
    tab->setSizePolicy(_scrollable ? QSizePolicy::Fixed : QSizePolicy::Ignored, QSizePolicy::Expanding);
    _row->addWidget(tab, _scrollable ? 0 : 1);
  }
  if (_scrollable) _row->addStretch(1);
  // Positions the tabs now rather than on the next event loop turn, so a `showCurrent()` right
  // after this reads their real places.
  _row->activate();
}

void TabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _content->setMinimumHeight(0);
}

// Presses are noted but passed on, so a tab still goes down and a plain click works. Moves are
// swallowed only once the pointer has gone further than the platform's drag distance.
bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
  if (!_scrollable) return QWidget::eventFilter(watched, event);
  QScrollBar* bar = _scroll->horizontalScrollBar();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        _pressed = true;
        _dragging = false;
        // Global, because the tabs move under the pointer while scrolling and a position local to
        // the tab would shift with them.
        _pressX = int(mouse->globalPosition().x());
        _pressScroll = bar->value();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!_pressed) break;
      const int dx = int(mouse->globalPosition().x()) - _pressX;
      if (!_dragging && std::abs(dx) > QApplication::startDragDistance()) _dragging = true;
      if (_dragging) {
        // Counted from the press, not from the last move: pressed at scroll value 100 and dragged
        // 30 px left, dx is -30 and the value 130. The scroll bar itself clamps the value at both
        // ends.
        bar->setValue(_pressScroll - dx);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const bool dragged = _dragging;
      _pressed = false;
      _dragging = false;
      if (dragged) {
        // A drag is not a tap: release the pressed tab without clicking it.
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->setDown(false);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
