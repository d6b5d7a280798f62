// The floating card of the desktop edit-in-place editors. It lives on the window's overlay layer
// with a transparent layer under it that closes it on any press outside the card (the field
// included); it stays anchored 6 px off the field's edge, follows the field when the page scrolls
// or the window resizes, hides while the field is not shown, grows and fades in from the corner
// that meets the field (160 ms) and, when closed, holds whole for the first third of the run before
// shrinking and fading out. The open and closing flags give a field at most one card and make a
// second close during the animation do nothing. Deleting the frame (with its field) removes the
// card at once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tavoro {

class EditInPlacePopoverCard;

class EditInPlacePopoverFrame : public QObject {
  Q_OBJECT
 public:
  static constexpr int anchorGap = 6;

  // `anchor` is the field the card hangs from; the frame is its child.
  explicit EditInPlacePopoverFrame(QWidget* anchor);
  ~EditInPlacePopoverFrame() override;

  // Puts `content` (the frame takes it) on the overlay as a card of `size`, above or below the
  // anchor, its left edges (or with `alignRight` its right edges) aligned. `onOutsideClick` runs
  // for a press outside the card. Does nothing while open or closing.
  bool open(QWidget* content, QSize size, bool above, bool alignRight, std::function<void()> onOutsideClick);
  // Plays the closing run, then removes the card and runs `done` (not when the frame is gone).
  // Does nothing unless open and not closing.
  void close(std::function<void()> done = {});
  // Removes the card at once.
  void removeNow();

  bool isOpen() const { return _open; }
  bool isClosing() const { return _closing; }
  // The card on the overlay (also while it closes), else null.
  QWidget* card() const;
  QWidget* content() const { return _content; }
  // The card's full size (the content may ask for a new height, e.g. after a search).
  void setCardSize(QSize size);
  QSize cardSize() const { return _size; }
  bool opensAbove() const { return _above; }
  // Where the whole card lies in the overlay's coordinates.
  QRect fullRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void setProgress(qreal progress);
  void finishClosing();
  void watchAncestors(bool on);

  QPointer<QWidget> _anchor;
  QPointer<EditInPlacePopoverCard> _card;
  QPointer<QWidget> _content;
  QSize _size;
  bool _above = false;
  bool _alignRight = false;
  bool _open = false;
  bool _closing = false;
  qreal _progress = 1.0;
  QVariantAnimation* _motion = nullptr;
  std::function<void()> _onClosed;
  QList<QPointer<QWidget>> _watched;
  QMetaObject::Connection _hostResize;
};

}  // namespace tavoro
