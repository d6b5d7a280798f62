// One in-window overlay layer over a top-level window's content: toasts, right sidebars, sheets,
// popovers and dimmed backdrops live on it. It follows the window's size, stays above the content,
// and takes mouse input only where it shows something, so the page below stays usable.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace tavoro {

class OverlayHost : public QWidget {
  Q_OBJECT
 public:
  // What a press outside an item does.
  enum class OutsideClick {
    none,         // nothing
    swallow,      // a backdrop under the item takes the press; the page below never sees it
    passThrough,  // the callback runs and the press still reaches what was under the pointer
  };

  // The host of the widget's top-level window, created on first use.
  static OverlayHost* of(QWidget* widgetInWindow);
  // The existing host, or null.
  static OverlayHost* find(const QWidget* widgetInWindow);
  ~OverlayHost() override;

  // Puts `item` on the layer (the host takes ownership). With `swallow` a backdrop of `dim`
  // (transparent by default) covers the window below the item. `onOutsideClick` runs once per
  // press outside the item, after the press has been handled. The backdrop and the watch end when
  // the item is removed or destroyed.
  void addItem(QWidget* item, OutsideClick outside = OutsideClick::none,
               std::function<void()> onOutsideClick = {}, QColor dim = Qt::transparent);
  // Takes the item off the layer and deletes it later.
  void removeItem(QWidget* item);
  // Narrows what `item` shows and where it takes presses to `part` (a child of the item) with the
  // room the part's graphics effect paints (its shadow), clipped to the item: a press on the rest
  // of the item reaches what lies below (the page, or another item of the layer such as a side
  // panel), as the item's own mask as well as the layer's. The region follows the part as it
  // moves, resizes, shows and hides; without the part (hidden or gone) the item takes nothing.
  void limitToPart(QWidget* item, QWidget* part);
  QList<QWidget*> items() const;

  // Escape for the layer: while `item` is the topmost item with a handler, Escape pressed anywhere
  // in the window (key-down only; repeats are swallowed) runs `handler` and goes no further. When
  // the focus lies inside that item or one above it, the focused widget has the key first and the
  // handler runs only if the key comes back up unused. An empty handler takes it off.
  void setEscapeHandler(QWidget* item, std::function<void()> handler);

  // Marks `bar` as a primary action bar of its page or form (a checkout's footer, a form's save
  // bar), wherever it sits in its window: notices (toasts) keep clear of it while it shows. The mark
  // follows the bar into whichever window it is put and ends with the bar.
  static void registerActionBar(QWidget* bar);
  // Where notices may go over the columns [left, left + width) of the host: the host's rectangle
  // less the shown action bars along its bottom (or top) edge that overlap those columns. A bar
  // counts as along the bottom when its centre lies in the lower half.
  QRect noticeArea(int left, int width) const;

  // Puts `item` (the host takes ownership) on a sheet above every item of the layer that never
  // takes input: presses go to whatever lies beneath, so a passing picture (a flight to the cart)
  // never eats a tap. The item leaves the sheet when it is deleted; the sheet shows while it holds
  // something.
  void addPassiveItem(QWidget* item);
  QList<QWidget*> passiveItems() const;

 signals:
  // The window's content size changed; the host has already taken the new size.
  void resized(QSize size);
  // An action bar of the window came, went, moved or changed size: `noticeArea` may differ.
  void actionBarsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit OverlayHost(QWidget* window);

  struct Entry {
    QPointer<QWidget> item;
    QPointer<QWidget> backdrop;
    OutsideClick outside = OutsideClick::none;
    std::function<void()> onOutsideClick;
    std::function<void()> onEscape;
    bool limitedToPart = false;
    QPointer<QWidget> part;
  };

  void followWindow();
  void refreshMask();
  // Where an entry's item shows and takes presses, in the host's coordinates.
  QRegion regionOf(const Entry& entry) const;
  void watchWindowHandle();
  void forget(QWidget* item);
  void handlePassThroughPress(const QPoint& globalPos);
  // Escape and its shortcut override, seen for every widget of the window while a handler is set.
  bool handleEscape(QWidget* receiver, QKeyEvent* key);
  void watchKeys();
  // The host above the window's content, and the passive sheet above the host.
  void raiseLayers();

  QList<Entry> _entries;
  QPointer<QObject> _watchedHandle;
  QMetaObject::Connection _windowResizes;
  QPointer<QWidget> _passiveLayer;
  bool _watchingKeys = false;
};

}  // namespace tavoro
