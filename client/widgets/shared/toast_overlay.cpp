#include "widgets/shared/toast_overlay.h"

#include "widgets/shared/overlay_host.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

namespace tavoro {

namespace {

const char* kOverlayName = "toastOverlay";

Qt::Alignment cornerOf(Qt::Alignment a) {
  return (a & (Qt::AlignTop | Qt::AlignBottom)) | (a & (Qt::AlignLeft | Qt::AlignRight));
}

// Slide from one card width outside to the card's place while fading in; backwards to leave.
QParallelAnimationGroup* motion(QWidget* slot, QWidget* card, std::chrono::milliseconds duration,
                                bool right) {
  auto* group = new QParallelAnimationGroup(slot);
  const QPoint place = card->pos();
  const QPoint outside = place + QPoint(right ? card->width() : -card->width(), 0);
  auto* slide = new QPropertyAnimation(card, "pos", group);
  slide->setStartValue(outside);
  slide->setEndValue(place);
  slide->setDuration(static_cast<int>(duration.count()));
  slide->setEasingCurve(QEasingCurve::OutCubic);
  auto* opacity = new QGraphicsOpacityEffect(slot);
  slot->setGraphicsEffect(opacity);
  auto* fade = new QPropertyAnimation(opacity, "opacity", group);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->setDuration(static_cast<int>(duration.count()));
  fade->setEasingCurve(QEasingCurve::OutCubic);
  return group;
}

}  // namespace

ToastOverlay* ToastOverlay::of(OverlayHost* host) {
  if (auto* existing = host->findChild<ToastOverlay*>(QLatin1String(kOverlayName),
                                                      Qt::FindDirectChildrenOnly))
    return existing;
  return new ToastOverlay(host);
}

ToastOverlay::ToastOverlay(OverlayHost* host) : QObject(host), _host(host) {
  setObjectName(QLatin1String(kOverlayName));
  connect(host, &OverlayHost::resized, this, &ToastOverlay::relayout);
  connect(host, &OverlayHost::actionBarsChanged, this, &ToastOverlay::relayout);
}

QWidget* ToastOverlay::slotOf(QWidget* card) { return card ? card->parentWidget() : nullptr; }

quint64 ToastOverlay::show(QWidget* card, Qt::Alignment corner, std::chrono::milliseconds autoClose,
                           std::chrono::milliseconds entry) {
  corner = cornerOf(corner);
  const bool right = !(corner & Qt::AlignLeft);
  auto* slot = new QWidget;
  slot->setObjectName(QStringLiteral("toastSlot"));
  card->setParent(slot);
  card->adjustSize();
  const QSize cardSize = card->size();
  slot->resize(columnWidth, cardSize.height() + cardBottomGap);
  card->move(right ? columnWidth - cardRightGap - cardSize.width() : cardRightGap, 0);

  const quint64 id = _nextId++;
  _toasts.append({id, corner, slot, card});
  _host->addItem(slot);
  // The slot is as wide as the column; only the card shows and takes presses, so the page beside
  // a narrow card stays usable.
  _host->limitToPart(slot, card);

  // An eleventh card in a corner removes the oldest one there.
  QList<Toast> inCorner;
  for (const Toast& t : _toasts) {
    if (t.corner == corner) inCorner.append(t);
  }
  for (qsizetype i = 0; i + maxPerCorner < inCorner.size(); ++i) leave(inCorner[i], false);

  relayout();
  if (entry.count() > 0) {
    auto* group = motion(slot, card, entry, right);
    // The fade's effect is dropped once in: a resting card draws without it.
    QPointer<QWidget> guardedSlot = slot;
    connect(group, &QAbstractAnimation::finished, slot, [guardedSlot] {
      if (guardedSlot) guardedSlot->setGraphicsEffect(nullptr);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
  }

  auto* timer = new QTimer(slot);
  timer->setSingleShot(true);
  // A coarse timer may fire 5 % early; the card's time is exact.
  timer->setTimerType(Qt::PreciseTimer);
  connect(timer, &QTimer::timeout, this, [this, id] { dismiss(id); });
  timer->start(autoClose);
  _entry = entry;
  return id;
}

void ToastOverlay::dismiss(quint64 id) {
  for (const Toast& t : _toasts) {
    if (t.id == id) {
      leave(t, true);
      relayout();
      return;
    }
  }
}

void ToastOverlay::leave(const Toast& toast, bool animated) {
  const Toast copy = toast;
  _toasts.removeIf([id = toast.id](const Toast& t) { return t.id == id; });
  if (!copy.slot) return;
  if (!animated || _entry.count() <= 0 || !copy.card) {
    _host->removeItem(copy.slot);
    return;
  }
  auto* group = motion(copy.slot, copy.card, _entry, !(copy.corner & Qt::AlignLeft));
  group->setDirection(QAbstractAnimation::Backward);
  QPointer<QWidget> slot = copy.slot;
  QPointer<OverlayHost> host = _host;
  connect(group, &QAbstractAnimation::finished, this, [slot, host] {
    if (slot && host) host->removeItem(slot);
  });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastOverlay::relayout() {
  const QSize size = _host->size();
  QHash<int, int> offset;  // per corner: height taken so far from the edge
  QHash<int, QRect> areas;  // per corner: the room its column has, clear of the action bars
  for (qsizetype i = _toasts.size() - 1; i >= 0; --i) {  // newest first, nearest the corner
    const Toast& t = _toasts[i];
    if (!t.slot) continue;
    const bool right = !(t.corner & Qt::AlignLeft);
    const bool top = t.corner & Qt::AlignTop;
    const int x = right ? size.width() - columnWidth : 0;
    const int h = t.slot->height();
    if (!areas.contains(int(t.corner))) {
      QRect area = _host->noticeArea(x, columnWidth);
      // Where the bars leave no room for the newest card, it goes to the corner over them: a
      // message that shows beats one pushed out of the window.
      if (area.height() < h + 2 * edgeGap) area = _host->rect();
      areas.insert(int(t.corner), area);
    }
    const QRect area = areas.value(int(t.corner));
    int& used = offset[int(t.corner)];
    const int y = top ? area.top() + edgeGap + used : area.bottom() + 1 - edgeGap - used - h;
    t.slot->move(x, y);
    used += h;
  }
}

QList<QWidget*> ToastOverlay::cards(Qt::Alignment corner) const {
  corner = cornerOf(corner);
  QList<QWidget*> list;
  for (const Toast& t : _toasts) {
    if (t.corner == corner && t.card) list.append(t.card);
  }
  return list;
}

}  // namespace tavoro
