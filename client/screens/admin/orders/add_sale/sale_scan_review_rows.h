#pragma once
// The phone rows of the review of a sale read from a receipt: one painted row per line (the kit's
// `LineItemListView`), removed by a drag from the end towards the start, opened by a tap. A row's
// automation identifier is "sale_line_" + the identity number of its line object, so it follows
// its line when others go.
#include <QAbstractListModel>

#include <vector>

#include "shared/scan_document/scanned_document.h"
#include "widgets/mobile/lists/line_item_list_view.h"

namespace tavoro {

// "sale_line_" + the line object's identity number: the phone row's and the grid row's key.
QString saleLineKey(const ScannedDocumentLine& line);

class SaleScanReviewRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { keyRole = LineItemRoles::firstOwnRole };
  using QAbstractListModel::QAbstractListModel;

  // The same lines in the same order only repaint; others reset the list.
  void setLines(const std::vector<ScannedDocumentLine>& lines);
  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  int rowOf(const ScannedDocumentLine& line) const;

  // The row's texts: the title (the matched label, else the name), the note (the SKU of a matched
  // line, "Tap to match" for an unmatched one), the detail ("2 pcs × ₱150.00") and the amount.
  static QString titleOf(const ScannedDocumentItem& line);
  static QString noteOf(const ScannedDocumentItem& line);
  static QString detailOf(const ScannedDocumentItem& line);
  static QString amountOf(const ScannedDocumentItem& line);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<ScannedDocumentLine> _lines;
};

class SaleScanReviewRowList : public LineItemListView {
  Q_OBJECT
 public:
  explicit SaleScanReviewRowList(QWidget* parent = nullptr);
  SaleScanReviewRowModel* rowModel() const { return _model; }

 private:
  SaleScanReviewRowModel* _model;
};

}  // namespace tavoro
