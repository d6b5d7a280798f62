// The counter's cart lists: a view over the controller's cart lines whose rows are painted by
// `CounterCartItemRow` (name, SKU and serials, quantity stepper with the selling unit, unit price,
// line total, remove). Presses on a row's controls go to the controller; a drag from the row's end
// towards its start reveals "Remove" and, completed, removes exactly the line it started on.
//
// By keyboard (Tab reaches the list; a click leaves the focus where it is, so the search box keeps
// the scanner's keys): Up/Down move between lines; + (also = and the keypad's) and − press the
// stepper's ends, Delete the remove control; Tab and Shift+Tab go through the line's serial field,
// unit and price where they react, and Enter or Space presses the one that has the focus. A screen
// reader sees each line with its painted controls as children (counter_cart_accessible.h).
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

#include "screens/counter/counter_models.h"
#include "shared/lists/paginated_list_model.h"

class QVariantAnimation;

namespace tavoro {

class CounterController;
class CounterCartLineList;

// The controller's cart lines, in cart order; the identity role (the row's automation id) is
// "cart-line-" + the line key; the accessible text is what the line shows (name, quantity, total).
class CounterCartLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int identityRole = ListRoles::automationId;
  static constexpr int lineKeyRole = ListRoles::firstListRole;

  explicit CounterCartLineModel(CounterController* controller, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The line shown at `row`, or none.
  std::optional<CartItem> lineAt(int row) const;
  int rowOfIdentity(const QString& identity) const;
  int rowOfLineKey(const QString& lineKey) const;
  QHash<int, QByteArray> roleNames() const override;

 private:
  void onLinesChanged();

  QPointer<CounterController> _controller;
  int _rows = 0;
};

// The colours and knobs a cart list gives its rows.
struct CounterCartRowStyle {
  QColor accent;
  QColor text;
  QColor secondary;
  QColor border;
  // Splash radius of the remove button (20 in the phone sheet, 16 in the desktop panel).
  int removeSplashRadius = 16;
};

// Paints one cart line and knows where its controls are.
class CounterCartItemRow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Zone { none, minus, plus, unit, serial, price, remove };

  struct Geometry {
    QRect name, sku, serial, stepper, minus, quantity, plus, unit, price, struckPrice, total, remove;
    // Inside `unit`: the label as painted (elided only when even the widened column cannot hold
    // it) and the chevron after it (empty without a unit choice).
    QString unitText;
    QRect unitTextRect, chevron;
    int nameLines = 1;
  };

  CounterCartItemRow(CounterCartLineList* list, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The row's layout inside `rect` (wide or compact).
  Geometry geometry(const QRect& rect, const CartItem& line) const;
  // The control under `pos` (row coordinates of `rect`), only those that react for this line.
  Zone zoneAt(const QRect& rect, const CartItem& line, const QPoint& pos) const;

  // Whether the row shows the serial field (serialized inventory on, product line).
  bool showsSerialField(const CartItem& line) const;
  // The controls of a line that Tab reaches, in reading order: the serial field, the unit (with a
  // unit choice), the price (where the store lets it be edited).
  QList<Zone> tabZones(const CartItem& line) const;
  // Where a zone is painted in `g` (empty for none).
  static QRect zoneRect(const Geometry& g, Zone zone);
  // The name block's last line: the serial field text, "SN: …", or none.
  std::optional<QString> serialLine(const CartItem& line) const;

 private:
  CounterCartLineList* _list;
};

class CounterCartLineList : public QListView {
  Q_OBJECT
 public:
  CounterCartLineList(CounterController* controller, CounterCartRowStyle style, QWidget* parent = nullptr);

  CounterController* controller() const { return _controller; }
  CounterCartLineModel* lineModel() const { return _model; }
  CounterCartItemRow* rowDelegate() const { return _delegate; }
  const CounterCartRowStyle& rowStyle() const { return _style; }
  // New colours (a theme change); the rows repaint with them.
  void setRowStyle(const CounterCartRowStyle& style) {
    _style = style;
    viewport()->update();
  }

  // Compact rows while narrower than 452 (the list's own width unless a width is given).
  bool isCompact() const;
  void setCompactWidth(std::optional<double> width);
  // The flash highlight of a line, 0..1, fading in and out.
  qreal flashLevel(const QString& lineKey) const { return _flash.value(lineKey, 0.0); }
  // The swipe offset of the row being dragged (≤ 0) and its identity.
  qreal swipeOffset(const QString& identity) const { return identity == _swipeIdentity ? _swipeOffset : 0.0; }
  // The rectangle of a line's row in viewport coordinates (empty when not shown).
  QRect rowRect(int row) const;
  // Width of the wide rows' stepper column: 132, widened so every line's unit label and chevron
  // fit beside the stepper, the same for all rows so the steppers stay aligned.
  int stepperColumnWidth() const;

  // What a press on a zone does (the mouse handlers and the keys call it; tests may too).
  void activate(int row, CounterCartItemRow::Zone zone);

  // The line the keys act on (-1 with none) and the control of it that has the focus (none: the
  // line itself). Both show a focus mark only while the list has the focus.
  int focusRow() const;
  CounterCartItemRow::Zone focusZone() const { return _focusZone; }
  // Whether `row` (or its control `zone`) shows the focus mark now.
  bool showsFocusMark(int row, CounterCartItemRow::Zone zone) const;

 signals:
  // The focus moved to another line or control of a line (for screen readers).
  void keyFocusMoved();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void onFlashingChanged();
  void animateFlash(const QString& key, qreal target);
  void relayoutRows();
  // Scrolls the line an add put in or raised into view.
  void revealLine(const QString& lineKey);
  void setFocusZone(CounterCartItemRow::Zone zone);
  // Puts the key focus back on a line after the lines were replaced.
  void restoreFocusRow();

  QPointer<CounterController> _controller;
  CounterCartRowStyle _style;
  CounterCartLineModel* _model = nullptr;
  CounterCartItemRow* _delegate = nullptr;
  std::optional<double> _compactWidth;
  // The stepper column's width for the lines shown; recomputed after the lines change.
  mutable std::optional<int> _stepperColumn;
  bool _lastCompact = false;
  QHash<QString, qreal> _flash;
  QHash<QString, QVariantAnimation*> _flashAnimations;
  // The press and swipe in progress.
  QString _pressIdentity;
  QPoint _pressPos;
  bool _swiping = false;
  QString _swipeIdentity;
  qreal _swipeOffset = 0;
  // The keys' place: the focused control of the current line, and the row kept across a reset.
  CounterCartItemRow::Zone _focusZone = CounterCartItemRow::Zone::none;
  int _rowBeforeReset = -1;
};

}  // namespace tavoro
