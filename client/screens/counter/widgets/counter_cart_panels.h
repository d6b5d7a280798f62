// The counter's two carts over the same controller: `CounterInlineCartPanel`, the column at the
// right of the desktop catalogue, and `CounterCartSheet`, the full-width drawer of the compact
// counter. Both show the lines (`CounterCartLineList`), the subtotal, "Hold" (only with
// `save_carts`) and the checkout button ("POS Disabled" while the POS is off), and ask before
// clearing. `CounterCartPanelWidth` keeps the inline panel's width and its stored preference.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class AppIconView;
class CounterCartLineList;
class CounterController;
class OutlineButton;
class OverlayRoute;
class PanelResizeHandle;
class PrimaryButton;

// What the inline panel and the drawer share; the look sets the header and sizes.
class CounterCartView : public QWidget {
  Q_OBJECT
 public:
  enum class Look { inlinePanel, drawer };

  CounterCartView(CounterController* controller, Look look, QWidget* parent = nullptr);

  CounterController* controller() const { return _controller; }
  CounterCartLineList* lineList() const { return _list; }
  QAbstractButton* clearAllButton() const { return _clearAll; }
  QAbstractButton* holdButton() const;
  QAbstractButton* checkoutButton() const;
  QLabel* subtotalLabel() const { return _subtotal; }
  QWidget* emptyState() const { return _empty; }
  QWidget* footer() const { return _footer; }
  // The header's cart icon (the catalogue's flights aim at it).
  AppIconView* cartIcon() const { return _cartIcon; }

  // Places the wholesale switch under the header (the counter screens create it).
  void setWholesaleToggle(QWidget* toggle);

  // Awaits the hold; "Could not hold cart" when it fails and the cart is still shown.
  QCoro::Task<void> holdCart();
  // "Clear cart" / "Remove all items from the cart?"; only a confirmation clears.
  QCoro::Task<void> confirmClearAll();

 protected:
  // The main button's action.
  virtual void checkout() = 0;
  QVBoxLayout* headerRow() const { return _headerColumn; }
  void refresh();

  QPointer<CounterController> _controller;
  Look _look;

 private:
  QVBoxLayout* _headerColumn = nullptr;
  AppIconView* _cartIcon = nullptr;
  QAbstractButton* _clearAll = nullptr;
  QWidget* _wholesaleToggle = nullptr;
  QStackedWidget* _lines = nullptr;
  QWidget* _empty = nullptr;
  CounterCartLineList* _list = nullptr;
  QWidget* _footer = nullptr;
  QLabel* _subtotal = nullptr;
  OutlineButton* _hold = nullptr;
  PrimaryButton* _checkout = nullptr;
};

class CounterInlineCartPanel : public CounterCartView {
  Q_OBJECT
 public:
  explicit CounterInlineCartPanel(CounterController* controller, QWidget* parent = nullptr);

 protected:
  void checkout() override;
};

class CounterCartSheet : public CounterCartView {
  Q_OBJECT
 public:
  explicit CounterCartSheet(CounterController* controller, QWidget* parent = nullptr);

  // Slides the drawer in from the end edge of `context`'s window.
  static OverlayRoute* open(QWidget* context, CounterController* controller);

  QAbstractButton* closeButton() const { return _close; }

 protected:
  // Closes the drawer, then after a frame opens checkout from the page the drawer came from.
  void checkout() override;

 private:
  QPointer<QWidget> _context;
  QAbstractButton* _close = nullptr;
};

// The inline panel's width, held by the desktop counter screen: 520 until the stored width
// ("counter_cart_panel_width") is read; drags move it within 320..48 % of the view (at most
// 560); only a drag's end stores it.
class CounterCartPanelWidth : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  double width() const { return _width; }
  // Reads the stored width (none keeps 520).
  void load();
  // One drag update: `dx` positive to the right, the view's width for the 48 % limit.
  void onDrag(double dx, double viewWidth);
  // Stores the current width.
  void persist() const;

  // The 12 px grip for the panel's left edge, wired to this width; `viewWidth` gives the view's
  // width at each update.
  PanelResizeHandle* buildResizeHandle(std::function<double()> viewWidth, QWidget* parent = nullptr);

 signals:
  void widthChanged(double width);

 private:
  void setWidth(double width);

  double _width = 520;
};

}  // namespace tavoro
