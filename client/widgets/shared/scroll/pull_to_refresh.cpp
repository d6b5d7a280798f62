/*
 * Starts a refresh when the mouse pulls down on a scroll area that is at its top, and shows a pill
 * until it ends. The event filter notes on the press whether the area was at its top, and on the
 * release measures the pull and hands run to runDetached. run guards against a second refresh and
 * switches the state through _setRefreshing, which places and shows the pill or hides it, then
 * emits the signal. A resize during a refresh places the pill again.
 */
#include "widgets/shared/scroll/pull_to_refresh.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace tavoro {

// The pill shown at the top of the area while a refresh runs: a spinner and "Refreshing…" on the
// surface colour with a hairline border, its colours taken from the theme each time it shows.
// Clicks and drags go through it to the area.
class PullToRefreshIndicator : public QWidget {
 public:
  explicit PullToRefreshIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pull_to_refresh_indicator"));
    setAccessibleName(QStringLiteral("Refreshing…"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 14, 6);
    row->setSpacing(8);
    row->addWidget(new ProgressRing(16, this));
    _text = makeLabel(QStringLiteral("Refreshing…"), LabelStyle(13, QFont::Medium), this,
                      QStringLiteral("pull_to_refresh_text"));
    row->addWidget(_text);
    hide();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    setLabelColor(_text, ColorsConfig::dynamicTextSecondary());
    QWidget::showEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the 1-pixel pen inside the widget: a width of 100 gives a
    // box from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    p.setBrush(ColorsConfig::dynamicSurface());
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  }

 private:
  QLabel* _text;
};

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, Refresh refresh, QString what)
    : QObject(area),
      _area(area),
      _refresh(std::move(refresh)),
      _what(std::move(what)),
      _indicator(new PullToRefreshIndicator(area)) {
  // The area and its viewport are both watched for resizes; mouse events count from the viewport
  // only.
  area->installEventFilter(this);
  area->viewport()->installEventFilter(this);
}

QCoro::Task<void> PullToRefresh::finished() { co_return; }

QWidget* PullToRefresh::indicator() const { return _indicator; }

void PullToRefresh::setIndicatorTop(int top) {
  _indicatorTop = top;
  if (_refreshing) _place();
}

QCoro::Task<void> PullToRefresh::run() {
  // Checked after the await, since this object may be destroyed while the refresh runs.
  QPointer<PullToRefresh> self{this};
  if (_refreshing || !_refresh) co_return;
  _setRefreshing(true);
  // A copy: the refresh may outlive this object (the area closing while it runs).
  Refresh refresh = _refresh;
  try {
    co_await refresh();
  } catch (...) {
    if (self) self->_setRefreshing(false);
    throw;
  }
  if (self) self->_setRefreshing(false);
}

void PullToRefresh::_setRefreshing(bool refreshing) {
  if (_refreshing == refreshing) return;
  _refreshing = refreshing;
  if (refreshing) {
    _place();
    _indicator->show();
    _indicator->raise();
  } else {
    _indicator->hide();
  }
  emit refreshingChanged(refreshing);
}

void PullToRefresh::_place() {
  // The pill is a child of the area, not of the viewport, hence the viewport's offset: a viewport
  // 400 wide at x 0 puts a pill of 120 at x 140.
  const QRect viewport = _area->viewport()->geometry();
  const QSize size = _indicator->sizeHint();
  _indicator->setGeometry(viewport.x() + (viewport.width() - size.width()) / 2,
                          viewport.y() + _indicatorTop, size.width(), size.height());
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (_refreshing) _place();
    return false;
  }
  if (watched != _area->viewport()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QScrollBar* bar = _area->verticalScrollBar();
      // A bar with no range sits at its minimum, so content too short to scroll counts as at the
      // top.
      _pressedAtTop = mouse->button() == Qt::LeftButton && bar->value() == bar->minimum();
      _pressPos = mouse->position().toPoint();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The pull must exceed the threshold: pressed at y 100, a release at 164 does nothing and
      // one at 165 refreshes.
      const bool pulled = _pressedAtTop && mouse->button() == Qt::LeftButton &&
                          mouse->position().toPoint().y() - _pressPos.y() > threshold;
      _pressedAtTop = false;
      if (pulled && _enabled && !_refreshing) runDetached(run(), _what);
      break;
    }
    default:
      break;
  }
  // Nothing is consumed, so clicks and drags reach the area as usual.
  return false;
}

}  // namespace tavoro
