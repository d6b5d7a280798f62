// The floating-panel machinery of the kit's anchored popovers (edit-in-place editors, the data
// table's filter popover and option lists, the date range popover, the date field's calendar).
// The panel lies on the window's overlay (`OverlayHost`) over an outside-click layer that closes
// it, anchored to a trigger widget and following it as it or an ancestor moves, resizes or hides.
// Opening grows it from the corner that meets the trigger and fades it in; closing holds it whole
// for the first third of the run, then shrinks and fades it linearly, and only then removes it.
// Open and closing flags keep one panel per trigger: opening while open or closing, or closing
// twice, does nothing.
#pragma once

#include "app/config/timings.h"
#include "widgets/shared/overlay_host.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

#include <qcoro/qcorotask.h>

class QVariantAnimation;
class QWidget;

namespace tavoro {

class AnchoredPopoverNotice;

class AnchoredPopover : public QObject {
  Q_OBJECT
 public:
  // The nearest a panel comes to the overlay's left and right edges (unless its anchor lies nearer
  // still): a placement that would reach past that is shifted sideways, never resized.
  static constexpr int edgeMargin = 12;

  // The panel's full rectangle in overlay coordinates and the corner it grows from.
  struct Geometry {
    QRect rect;
    Qt::Corner growFrom = Qt::TopLeftCorner;
  };
  // Called at every placement with the anchor's rectangle in the overlay's coordinates (the
  // anchor is shown and laid out) and the overlay.
  using Placer = std::function<Geometry(const QRect& anchor, const QWidget* overlay)>;
  // Lays the panel out at a size factor (0 … 1). The default puts it at the full rectangle and
  // masks it to the grown part.
  using Presenter = std::function<void(QWidget* panel, const Geometry& full, qreal size)>;
  // The opening's curve: linear, or ease-out (cubic size, ease-out opacity).
  enum class Opening { linear, easeOut };

  struct Options {
    Milliseconds Timings::*duration = nullptr;  // read at each opening and closing
    OverlayHost::OutsideClick outside = OverlayHost::OutsideClick::swallow;
    Opening opening = Opening::linear;
  };

  // `anchor` is the trigger; the popover is its child unless `parent` is given.
  AnchoredPopover(QWidget* anchor, Options options, Placer placer, QObject* parent = nullptr);
  ~AnchoredPopover() override;

  void setPresenter(Presenter presenter) { _presenter = std::move(presenter); }

  // Not open, not closing, and the anchor has a window.
  bool canOpen() const;
  // Puts `panel` on the overlay (taking ownership) and plays the opening. Refused (and `panel`
  // deleted) unless `canOpen()`.
  bool open(QWidget* panel);
  // Plays the closing and then removes the panel; nothing unless open and not closing.
  void close();
  // As `close`, resumed once the panel is gone (at once when there is nothing to close; on the
  // next turn of the event loop when the popover is destroyed or removed meanwhile).
  QCoro::Task<> closeAsync();
  // Takes the panel off at once, without the motion and without `closed`.
  void remove();
  // Places the panel again (its content asks for another size, or the anchor moved).
  void place();

  bool isOpen() const { return _open; }
  bool isClosing() const { return _closing; }
  QWidget* anchor() const { return _anchor; }
  QWidget* panel() const { return _panel; }
  // Current size factor and opacity (1 when settled open).
  qreal sizeFactor() const { return _size; }
  qreal opacity() const { return _opacity; }

  // The widget's rectangle in the coordinates of `overlay` (empty when not laid out).
  static QRect rectIn(const QWidget* widget, const QWidget* overlay);
  // `rect` shifted sideways to keep `edgeMargin` from the sides of an overlay `overlayWidth` wide,
  // or as near as `anchor` itself lies to a side; its left edge wins when it is too wide for both.
  static QRect keptInside(QRect rect, const QRect& anchor, int overlayWidth);
  // The part of `full` (local coordinates) shown at `size`, grown from `corner`.
  static QRect grownPart(const QSize& full, qreal size, Qt::Corner corner);

 signals:
  void opened();
  // After a closing has removed the panel.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Milliseconds duration() const;
  void setProgress(qreal t);
  void finishClosing();
  void removePanel();
  void releaseWaiters();

  QPointer<QWidget> _anchor;
  Options _options;
  Placer _placer;
  Presenter _presenter;
  QPointer<QWidget> _panel;
  bool _open = false;
  bool _closing = false;
  qreal _size = 0;
  qreal _opacity = 0;
  QVariantAnimation* _motion = nullptr;
  QList<QPointer<QWidget>> _watched;
  QMetaObject::Connection _hostResize;
  QPointer<AnchoredPopoverNotice> _notice;
};

// Resumes waiters when a closing ends (a separate object so it may outlive the popover).
class AnchoredPopoverNotice : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void done();
 public slots:
  void finish() { emit done(); }
  // Emits, then goes. The waiters resume through calls queued on this object, so the deletion is
  // queued behind them: a deferred delete sent on its own (as a test's event pump does) would drop
  // those calls and leave the waiters hanging.
  void finishAndDiscard() {
    emit done();
    QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
  }
};

}  // namespace tavoro
