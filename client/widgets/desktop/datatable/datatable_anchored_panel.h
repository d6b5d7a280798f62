// A floating panel of the data table's toolbar: the filter popover and its controls' option list
// and calendar, on `AnchoredPopover` (swallowing outside layer, ease-out opening). It sits
// `offset` below its anchor's top-left corner, left edges aligned, and grows from its top-left
// corner; closing holds it whole for the first third, then shrinks it and removes it.
#pragma once

#include "app/config/timings.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QWidget;

namespace tavoro {

class AnchoredPopover;

class DatatableAnchoredPanel : public QObject {
  Q_OBJECT
 public:
  using SizeFor = std::function<QSize(QWidget* content)>;

  // `duration` is read at each opening and closing so that test overrides apply.
  DatatableAnchoredPanel(QWidget* anchor, int offset, Milliseconds Timings::*duration);
  ~DatatableAnchoredPanel() override;

  // Puts `content` on the overlay (the panel takes ownership), sized by `sizeFor` at each
  // placement. Refused (and `content` deleted) while open or closing, or without an overlay.
  bool open(QWidget* content, SizeFor sizeFor);
  void close();
  // Removes the panel at once, without the motion.
  void remove();

  bool isOpen() const;
  bool isClosing() const;
  QWidget* item() const;
  QWidget* content() const;
  // 0 … 1: how far the panel has grown.
  qreal progress() const;

  void place();
  // Runs after the panel has been removed by a close.
  void setOnClosed(std::function<void()> onClosed) { _onClosed = std::move(onClosed); }

 private:
  int _offset;
  SizeFor _sizeFor;
  std::function<void()> _onClosed;
  QPointer<QWidget> _content;
  AnchoredPopover* _popover = nullptr;
};

}  // namespace tavoro
