#pragma once
// The lines of a customer order on the compact Details tab, painted by one view over a model: the
// line's full display name on one line cut with an ellipsis (a returned line struck through in the
// secondary colour, followed by an orange "RETURNED" badge), under it "x" + quantity, the short
// unit and " · " + the unit price, and at the right the line amount, bold, in the primary colour
// (the secondary colour for a returned line). A 1 px divider above every row but the first. The
// view is as tall as its rows, so the tab scrolls, not the list.
#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/order_models.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

class CustomerOrderLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // `identifierRole`: "customer_order_line_<i>", also the index's accessible text with the texts.
  enum Role {
    identifierRole = ListRoles::automationId,
    nameRole = ListRoles::firstListRole,
    quantityRole,
    amountRole,
    returnedRole,
  };

  explicit CustomerOrderLinesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void setItems(std::vector<OrderItem> items);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<OrderItem> _items;
};

class CustomerOrderLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int verticalPadding = 12;
  static constexpr int lineSpacing = 4;
  static constexpr int amountSpacing = 12;

  using QStyledItemDelegate::QStyledItemDelegate;

  // Every row is one name line and one detail line high.
  static int rowHeight();
  // The badge's text and colour.
  static QString returnedBadge() { return QStringLiteral("RETURNED"); }
  static QColor returnedColor();

  // Where the name, the quantity line and the amount of a row are painted.
  struct TextRects {
    QRectF name;
    QRectF detail;
    QRectF amount;
  };
  static TextRects textRects(const QModelIndex& index, const QRect& row);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Under a loading skeleton it says where its painted texts are and paints none of them.
class CustomerOrderLinesView : public QListView, public SkeletonTextSource {
  Q_OBJECT
 public:
  explicit CustomerOrderLinesView(QWidget* parent = nullptr);

  CustomerOrderLinesModel* linesModel() const { return _model; }
  void setItems(std::vector<OrderItem> items);
  bool textsHidden() const { return _textsHidden; }

  QList<QRectF> skeletonTextRects() const override;
  void setSkeletonTextsHidden(bool hidden) override;

 private:
  void _fit();

  CustomerOrderLinesModel* _model;
  bool _textsHidden = false;
};

}  // namespace tavoro
