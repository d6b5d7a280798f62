#pragma once
// A claim's history as painted tiles: one model row per entry, in the order the server sent them,
// drawn by one delegate (a dot in the primary colour, the event, the status move when the entry
// has a side, the notes, then the time and the author), 12 px apart. The list is as tall as its
// tiles (the page around it scrolls); with no entry it reads "No history yet.".
#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

#include "screens/admin/warranties/warranties_models.h"

class QLabel;

namespace tavoro {

// The texts of one tile.
struct ClaimHistoryLines {
  QString title;                      // the event type trimmed, "Event" when blank
  std::optional<QString> statusLine;  // "Open → In Review"; "—" for a missing side; none without sides
  std::optional<QString> notes;       // when not blank
  QString meta;                       // the time ("N/A" without one), then " · " and the author
  bool operator==(const ClaimHistoryLines&) const = default;
};

ClaimHistoryLines claimHistoryLines(const WarrantyClaimHistory& entry);

class ClaimHistoryModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { titleRole = Qt::UserRole + 1, statusRole, notesRole, metaRole };

  using QAbstractListModel::QAbstractListModel;

  void setEntries(const QList<WarrantyClaimHistory>& entries);
  const ClaimHistoryLines& linesAt(int row) const { return _lines.at(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  // Display: the tile's lines joined by new lines.
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<ClaimHistoryLines> _lines;
};

class ClaimHistoryDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int gap = 12;
  static constexpr int dotColumn = 20;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The tile's height at `width` (the gap under it included, except under the last).
  int heightFor(const ClaimHistoryLines& lines, int width, bool last) const;
  // The same for `row` of `model`, kept per width until `forget` (the model's rows changed).
  int rowHeight(const ClaimHistoryModel* model, int row, int width) const;
  void forget();

 private:
  mutable QList<int> _heights;  // -1: not measured yet
  mutable int _heightsWidth = -1;
};

class ClaimHistoryView : public QWidget {
  Q_OBJECT
 public:
  explicit ClaimHistoryView(QWidget* parent = nullptr);

  void setEntries(const QList<WarrantyClaimHistory>& entries);
  ClaimHistoryModel* model() const { return _model; }
  QListView* list() const { return _list; }
  QLabel* emptyLabel() const { return _empty; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  ClaimHistoryModel* _model;
  ClaimHistoryDelegate* _delegate;
  QListView* _list;
  QLabel* _empty;
  // The tiles' heights summed for one width, dropped when the entries change.
  mutable int _cachedWidth = -1;
  mutable int _cachedHeight = 0;
};

}  // namespace tavoro
