// The restock groups of a variant's serial numbers as a list model (one row per group, plus a
// spinner row while the next page loads) and the delegate that paints each group as its card:
// the lot label, its date · store · supplier, "N serial(s)", then one line per serial (the number,
// its notes, the status pill). Appending a page updates only the groups it touched.
#pragma once

#include "screens/admin/inventory/serial_restock_group.h"
#include "shared/lists/paginated_list_model.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

class QVariantAnimation;

namespace tavoro {

class SerialRestockGroupModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    // "serial_group_card_<row>", or "serial_numbers_loading_more" for the spinner row.
    IdentifierRole = ListRoles::automationId,
    LabelRole = ListRoles::firstListRole,
    MetaRole,        // the card's subtitle, or an invalid value without one
    CountTextRole,   // "3 serials"
    SerialsRole,     // the serial numbers as shown ("—" for a blank one)
    LoadingMoreRole  // true on the spinner row
  };

  explicit SerialRestockGroupModel(QObject* parent = nullptr);

  // Shows `entries`. When they extend the entries held before, only the added entries are
  // grouped: the groups already shown keep their rows (those that gained serials report a change)
  // and new groups are inserted; otherwise the model regroups everything and resets.
  void setEntries(const QList<StockSerialNumberEntry>& entries);
  void setLoadingMore(bool loadingMore);

  const QList<SerialRestockGroup>& groups() const { return _grouping.groups(); }
  bool isLoadingMore() const { return _loadingMore; }
  // Null for the spinner row or an index outside the groups.
  const SerialRestockGroup* groupAt(const QModelIndex& index) const;
  // The card's subtitle and height of a group row, worked out when the group changes.
  std::optional<QString> metaAt(int row) const { return _metas.value(row); }
  int cardHeightAt(int row) const { return _heights.value(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QList<StockSerialNumberEntry> _entries;
  void _measure(qsizetype row);

  SerialRestockGrouping _grouping;
  qsizetype _rows = 0;  // the groups the views know of
  QList<std::optional<QString>> _metas;
  QList<int> _heights;
  bool _loadingMore = false;
};

class SerialRestockGroupDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int cardGap = 12;     // between two cards
  static constexpr int spinnerRow = 44;  // the loading-more row

  explicit SerialRestockGroupDelegate(QObject* parent = nullptr);

  // The card's height for a group with or without a subtitle (without the gap under it).
  static int cardHeight(const SerialRestockGroup& group, bool withMeta);
  // The turn of the spinner row, in degrees.
  void setSpinnerAngle(qreal degrees) { _angle = degrees; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  qreal _angle = 0;
};

// The list of restock group cards: a see-through, unselectable list view over its own model and
// delegate, scrolled by pixel, whose spinner row turns while a next page loads.
class SerialRestockGroupListView : public QListView {
  Q_OBJECT
 public:
  explicit SerialRestockGroupListView(QWidget* parent = nullptr);

  SerialRestockGroupModel* groupModel() const { return _model; }
  // The entries and the spinner row (which turns only while it shows).
  void showEntries(const QList<StockSerialNumberEntry>& entries, bool loadingMore);

 private:
  SerialRestockGroupModel* _model;
  SerialRestockGroupDelegate* _delegate;
  QVariantAnimation* _spin;
};

}  // namespace tavoro
