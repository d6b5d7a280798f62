#pragma once
// The lines of an order on a compact Details tab, painted by one view over a model (no widget per
// line). The store's order and a customer's order each give their look (`OrderLinesLook`) and
// their lines as `OrderLine` texts:
//
//   ┌─────────────────────────────────────────────┐  the full display name on `nameLines` lines
//   │ Arabica Beans Single Origin  [Returned]  ₱90 │  at most (the last cut with an ellipsis); a
//   │ 1 pcs × ₱90.00                               │  returned line struck through in the
//   └─────────────────────────────────────────────┘  secondary colour with its badge after the
//                                                     name; the amount at the right, centred.
//
// A 1 px divider above every row but the first. The view is as tall as its rows (the tab scrolls,
// not the list), and only shows. Each row's height is measured once per width and set of lines (a
// measure lays the name out): the view's own height and its list layout, which ask several times a
// pass, read the same heights. A row answers the look's prefix + its row as its automation id and
// its texts in reading order as its accessible text ("Mocha, Returned, 1 × ₱90.00, ₱90.00").
#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

// One line's texts.
struct OrderLine {
  QString name;
  QString quantity;  // the quantity, unit and unit price
  QString amount;
  bool returned = false;
};

// What the two pages' lines differ in.
struct OrderLinesLook {
  // The returned badge: the kit's compact warning pill, or an orange tint with rounded corners 4.
  enum class Badge { warningPill, orangeTint };
  QString listName;        // the list's object name
  QString accessibleName;  // the list's, or none
  QString idPrefix;        // a row's automation id before its row
  QString returnedText;
  Badge badge = Badge::warningPill;
  int nameLines = 2;
  int paddingY = 10;
  int lineGap = 2;    // between the name and the quantity line
  int amountGap = 16; // between the text column and the amount's box (its advance + 1)
  int detailSize = 13;
  QFont::Weight amountWeight = QFont::DemiBold;
  bool amountInPrimary = false;  // the amount in the brand colour, else the text colour
  bool focusable = false;        // in the Tab order with a focus ring of radius 8

  // The store's order: names on two lines, the "Returned" pill; rows out of the Tab order.
  static OrderLinesLook storeOrder();
  // A customer's order: names on one line, the orange "RETURNED" badge, the amount in the brand
  // colour.
  static OrderLinesLook customerOrder();
};

class OrderLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    identifierRole = ListRoles::automationId,
    nameRole = ListRoles::firstListRole,
    quantityRole,
    amountRole,
    returnedRole,
  };

  explicit OrderLinesModel(OrderLinesLook look, QObject* parent = nullptr)
      : QAbstractListModel(parent), _look(std::move(look)) {}

  void setLines(std::vector<OrderLine> lines);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  OrderLinesLook _look;
  std::vector<OrderLine> _lines;
};

class OrderLinesView;

class OrderLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  OrderLineDelegate(OrderLinesLook look, QObject* parent = nullptr)
      : QStyledItemDelegate(parent), _look(std::move(look)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The height its `OrderLinesView` measured for that width, else measured now.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The row's height at `width`, laid out now.
  int measureHeight(const QModelIndex& index, int width) const;

  // Where the name, the quantity line and the amount of a row are set, as a skeleton's bones.
  struct TextRects {
    QRectF name;
    QRectF detail;
    QRectF amount;
  };
  TextRects textRects(const QModelIndex& index, const QRect& row) const;

 private:
  OrderLinesLook _look;
};

// Under a loading skeleton it says where its painted texts are and paints none of them.
class OrderLinesView : public QListView, public SkeletonTextSource {
  Q_OBJECT
 public:
  explicit OrderLinesView(OrderLinesLook look, QWidget* parent = nullptr);

  const OrderLinesLook& look() const { return _look; }
  OrderLinesModel* linesModel() const { return _model; }
  OrderLineDelegate* lineDelegate() const { return _delegate; }
  void setLines(std::vector<OrderLine> lines);
  QSize sizeHint() const override;
  // The height of `row` at the viewport width `width` (measured once per width and set of lines).
  int rowHeight(int row, int width) const;
  bool textsHidden() const { return _textsHidden; }

  QList<QRectF> skeletonTextRects() const override;
  void setSkeletonTextsHidden(bool hidden) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int _rowsHeight() const;
  void _measure(int width) const;
  void _forgetHeights();
  void _fit();

  OrderLinesLook _look;
  OrderLinesModel* _model;
  OrderLineDelegate* _delegate;
  bool _textsHidden = false;
  mutable int _measuredWidth = -1;  // the width `_heights` hold for; -1: none
  mutable std::vector<int> _heights;
  mutable int _measuredTotal = 0;
};

}  // namespace tavoro
