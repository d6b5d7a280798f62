#pragma once
// The phone rows of a scanned document's review: one painted row per line (the kit's
// `LineItemListView`), removed by a drag from the end towards the start, opened by a tap. A row's
// automation identifier is the import's key prefix + the identity number of its line object, so it
// follows its line when others go. What a row says is the import's (`ScanReviewRowParts`).
#include <QAbstractListModel>
#include <QColor>

#include <functional>
#include <vector>

#include "shared/scan_document/scanned_document.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/shared/icons/app_icons.h"

class QLabel;

namespace tavoro {

// One row's painted parts: the title (muted: italic in the secondary colour), the note under it
// (italic, with an icon and a colour when given), the detail line (on up to two lines when it
// wraps) and the amount (a mark: italic, in its own colour).
struct ScanReviewRowParts {
  QString title;
  QString note;
  QString detail;
  QString amount;
  bool titleMuted = false;
  bool noteItalic = false;
  AppIcon noteIcon = AppIcon::none;
  QColor noteColor;  // invalid: the secondary colour
  bool detailWraps = false;
  bool amountMark = false;
  QColor amountColor;  // invalid: the primary colour
};

class ScanReviewRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { keyRole = LineItemRoles::firstOwnRole };
  using Describe = std::function<ScanReviewRowParts(const ScannedDocumentItem&)>;

  ScanReviewRowModel(QString keyPrefix, Describe describe, QObject* parent = nullptr);

  // The key prefix + the line object's identity number: the phone row's and the grid row's key.
  static QString lineKey(const QString& keyPrefix, const ScannedDocumentLine& line);
  // Keys by position instead ("<prefix><row>"): for an import whose rows are named by their place.
  void setKeysByPosition(bool byPosition) { _keysByPosition = byPosition; }

  // The same lines in the same order only repaint; others reset the list.
  void setLines(const std::vector<ScannedDocumentLine>& lines);
  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  int rowOf(const ScannedDocumentLine& line) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QString _keyPrefix;
  Describe _describe;
  bool _keysByPosition = false;
  std::vector<ScannedDocumentLine> _lines;
};

// The rows' list over its model (taken over), named `objectName`.
class ScanReviewRowList : public LineItemListView {
  Q_OBJECT
 public:
  ScanReviewRowList(const QString& objectName, ScanReviewRowModel* model, QWidget* parent = nullptr);
  ScanReviewRowModel* baseModel() const { return _model; }

 private:
  ScanReviewRowModel* _model;
};

// The phone form of a review's items ("<prefix>_phone_items"): the rows, the empty text under them
// ("<prefix>_empty") and "Add an item" ("<prefix>_add_item"). A tap on a row calls `open` with its
// line, a drag `remove` (on the next turn: the list is refilled, not changed under its own
// handler), the add row `add`; each runs only while `canEdit` holds.
struct ScanPhoneItems {
  QWidget* box = nullptr;
  QLabel* empty = nullptr;
  LineItemAddRow* addRow = nullptr;
};
struct ScanPhoneItemActions {
  std::function<bool()> canEdit;
  std::function<void(ScannedDocumentLine)> open;
  std::function<void(ScannedDocumentLine)> remove;
  std::function<void()> add;
};
ScanPhoneItems makeScanPhoneItems(const QString& prefix, ScanReviewRowList* rows, const QString& emptyText,
                                  ScanPhoneItemActions actions);

}  // namespace tavoro
