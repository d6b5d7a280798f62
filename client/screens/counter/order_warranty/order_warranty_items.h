#pragma once
// The warranty items of the registration screen, painted: on desktop the table rows (item with
// its captions, quantity, coverage field), on phones one card per line (item, "x<qty>", and the
// "Coverage" row with its pencil). On desktop the row under the pointer carries the one live
// coverage field ("warranty_coverage_<row>"), which opens the multi-select; every other row paints
// that field's look (its first two lines, or "None", and the pencil).
#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/order_models.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"

namespace tavoro {

// The eligible lines and their chosen coverage. The automation identifier (`ListRoles::automationId`)
// is "warranty_item_row_<i>" on desktop and "warranty_item_card_<i>" on phones (the accessible
// text is the line's name, quantity and coverage); the "zones" role
// holds the "coverage" rect (item coordinates) where a view reports it.
class OrderWarrantyItemModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    captionsRole = ListRoles::firstListRole,  // QStringList: the variant text and "SN: …", those that exist
    quantityRole,                     // qint64
    coverageRole,                     // QStringList: the chosen policies' names
    zonesRole,
  };
  using ZoneReader = std::function<QVariantMap(int row)>;

  OrderWarrantyItemModel(std::vector<OrderItem> items, bool mobile, QObject* parent = nullptr);
  void setCoverage(int row, const QStringList& lines);
  void setZoneReader(ZoneReader reader) { _zones = std::move(reader); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<OrderItem> _items;
  QList<QStringList> _coverage;
  bool _mobile = false;
  ZoneReader _zones;
};

class OrderWarrantyItemList;

// Paints a table row (desktop) or a card (phone) and knows where the coverage sits.
class OrderWarrantyItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  OrderWarrantyItemDelegate(OrderWarrantyItemList* list, bool mobile);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The coverage field (desktop) or the coverage row (phone) inside the item's rect.
  QRect coverageRect(const QRect& rect, const QModelIndex& index) const;

 private:
  OrderWarrantyItemList* _list;
  bool _mobile;
};

// The list: as tall as its rows (the column scrolls, not the list). `configureField` sets up the
// live coverage field for a row (desktop); `onCoverageTapped` answers a press on a card's
// coverage row (phone) while the list is editable.
class OrderWarrantyItemList : public QListView {
  Q_OBJECT
 public:
  using FieldSetup = std::function<void(EditInPlaceMultiSelectField* field, int row)>;

  OrderWarrantyItemList(OrderWarrantyItemModel* model, bool mobile, FieldSetup configureField,
                        std::function<void(int row)> onCoverageTapped, QWidget* parent = nullptr);

  OrderWarrantyItemModel* itemModel() const { return _model; }
  bool isMobile() const { return _mobile; }
  // Desktop: the live field and the row it serves (-1 before the pointer came over a row).
  EditInPlaceMultiSelectField* liveField() const { return _live; }
  int liveRow() const { return _liveRow; }
  // Puts the live field on `row` (the pointer's doing; tests may call it).
  void moveLiveField(int row);
  void setEditable(bool editable);
  bool isEditable() const { return _editable; }
  // The coverage rect of `row` in viewport coordinates (empty when there is no such row).
  QRect coverageRect(int row) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  void _fitHeight();
  void _placeLiveField();
  // The coverage picker of `row`: the live field's popover (desktop) or `onCoverageTapped` (phone).
  void _openCoverage(int row);

  OrderWarrantyItemModel* _model = nullptr;
  OrderWarrantyItemDelegate* _delegate = nullptr;
  bool _mobile = false;
  bool _editable = true;
  FieldSetup _configureField;
  std::function<void(int)> _onCoverageTapped;
  QPointer<EditInPlaceMultiSelectField> _live;
  int _liveRow = -1;
};

// The line's caption lines: its variant text and "SN: " + serial, those that exist.
QStringList orderWarrantyCaptions(const OrderItem& line);
// The line's quantity, 1 when missing.
qint64 orderWarrantyQuantity(const OrderItem& line);

}  // namespace tavoro
