// A floating panel of the data table's toolbar on the window's overlay: the filter popover and
// its controls' option list and calendar. It sits `offset` below its anchor's top-left corner,
// left edges aligned, follows the anchor when it or an ancestor moves, and hides while the anchor
// is hidden. A transparent layer under it takes every press outside it (the press goes no further)
// and closes it. It grows from its top-left corner and fades in; closing plays the motion
// backwards and only then removes it. Open and closing flags allow one panel at a time, and a
// request during the closing motion does nothing.
#pragma once

#include "app/config/timings.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QVariantAnimation;
class QWidget;

namespace tavoro {

class DatatableAnchoredPanel : public QObject {
  Q_OBJECT
 public:
  using SizeFor = std::function<QSize(QWidget* content)>;

  // `duration` is read at each opening and closing so that test overrides apply.
  DatatableAnchoredPanel(QWidget* anchor, int offset, std::function<Milliseconds()> duration);
  ~DatatableAnchoredPanel() override;

  // Puts `content` on the overlay (the panel takes ownership), sized by `sizeFor` at each
  // placement. Refused (and `content` deleted) while open or closing, or without an overlay.
  bool open(QWidget* content, SizeFor sizeFor);
  void close();
  // Removes the panel at once, without the motion.
  void remove();

  bool isOpen() const { return _open; }
  bool isClosing() const { return _closing; }
  QWidget* item() const { return _item; }
  QWidget* content() const { return _content; }
  // 0 … 1: how far the panel has grown.
  qreal progress() const { return _progress; }

  void place();
  // Runs after the panel has been removed by a close.
  void setOnClosed(std::function<void()> onClosed) { _onClosed = std::move(onClosed); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setProgress(qreal progress);
  void finishClosing();

  QPointer<QWidget> _anchor;
  int _offset;
  std::function<Milliseconds()> _duration;
  SizeFor _sizeFor;
  std::function<void()> _onClosed;
  QPointer<QWidget> _item;
  QPointer<QWidget> _content;
  QList<QPointer<QWidget>> _watched;
  QVariantAnimation* _motion = nullptr;
  bool _open = false;
  bool _closing = false;
  qreal _progress = 1;
};

}  // namespace tavoro
