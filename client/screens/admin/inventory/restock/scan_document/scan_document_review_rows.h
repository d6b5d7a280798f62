#pragma once
// The phone rows of the restock review of a scanned document: one painted row per line (no widget
// per row), removed by a drag from the end towards the start, opened by a tap. A row's automation
// identifier is "restock_line_" + the identity number of its line object, so it follows its line
// when others go.
#include <QAbstractListModel>
#include <QFont>

#include <vector>

#include "shared/lists/paginated_list_model.h"
#include "shared/scan_document/scanned_document.h"
#include "widgets/mobile/lists/line_item_list_view.h"

namespace tavoro {

// "restock_line_" + the line object's identity number.
QString scanDocumentLineKey(const ScannedDocumentLine& line);
// The fonts of the review's painted cells and rows, by pixel size (fractions allowed).
QFont scanDocumentReviewFont(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

class ScanDocumentReviewRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The painted parts are the line rows' roles: the subtitle is the note, the quantity line the detail.
  enum Role {
    keyRole = LineItemRoles::firstOwnRole,
    subtitleRole = LineItemRoles::note,
    subtitleItalicRole = LineItemRoles::noteItalic,
    quantityRole = LineItemRoles::detail,
    amountRole = LineItemRoles::amount,
  };
  using QAbstractListModel::QAbstractListModel;

  // The same lines in the same order only repaint; others reset the list.
  void setLines(const std::vector<ScannedDocumentLine>& lines);
  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  int rowOf(const ScannedDocumentLine& line) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<ScannedDocumentLine> _lines;
};

// The rows' list, sized to all its rows (the page scrolls, not the list).
class ScanDocumentReviewRowList : public LineItemListView {
  Q_OBJECT
 public:
  explicit ScanDocumentReviewRowList(QWidget* parent = nullptr);
  ScanDocumentReviewRowModel* rowModel() const { return _model; }

 private:
  ScanDocumentReviewRowModel* _model;
};

}  // namespace tavoro
