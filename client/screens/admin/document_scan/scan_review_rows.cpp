/*
 * Feeds the review's lines to the phone list and turns row gestures into the review's actions. The
 * model keeps its own list of line handles and asks `_describe` for a row's texts whenever the
 * view wants them, so nothing shown is cached here. `makeScanPhoneItems` puts the list, the empty
 * text and the add row in one box and maps a row number back to its line before any action runs.
 */
#include "screens/admin/document_scan/scan_review_rows.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

ScanReviewRowModel::ScanReviewRowModel(QString keyPrefix, Describe describe, QObject* parent)
    : QAbstractListModel(parent), _keyPrefix(std::move(keyPrefix)), _describe(std::move(describe)) {}

QString ScanReviewRowModel::lineKey(const QString& keyPrefix, const ScannedDocumentLine& line) {
  // The key is the line object's address in decimal, so it stays with the line when rows above it
  // go: an object at 0x1000 under the prefix "row_" gets "row_4096".
  return keyPrefix + QString::number(quintptr(line.get()));
}

void ScanReviewRowModel::setLines(const std::vector<ScannedDocumentLine>& lines) {
  // Equal handles may still point to lines edited in place, so all rows are announced as changed,
  // without the loss of view state a reset brings. With three lines that is rows 0 to 2; an empty
  // list has no last row to name.
  if (lines == _lines) {
    if (!_lines.empty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
    return;
  }
  beginResetModel();
  _lines = lines;
  endResetModel();
}

int ScanReviewRowModel::rowOf(const ScannedDocumentLine& line) const {
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i] == line) return int(i);
  }
  return -1;
}

int ScanReviewRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

QVariant ScanReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_lines.size())) return {};
  const ScannedDocumentLine& line = _lines[size_t(index.row())];
  switch (role) {
    case keyRole:
    case ListRoles::automationId:
      // Answered before `_describe`, which a key does not need. Keys by position shift: once row 0
      // is removed, the line that had 1 answers to 0.
      return _keysByPosition ? _keyPrefix + QString::number(index.row()) : lineKey(_keyPrefix, line);
    default: break;
  }
  const ScanReviewRowParts parts = _describe(*line);
  switch (role) {
    case Qt::DisplayRole: return parts.title;
    case Qt::AccessibleTextRole: {
      QStringList spoken{parts.title};
      // Empty parts are left out: the title "Milk" with only an amount of "6.00" is spoken as
      // "Milk, 6.00", without stray commas.
      for (const QString& part : {parts.note, parts.detail, parts.amount})
        if (!part.isEmpty()) spoken << part;
      return spoken.join(QStringLiteral(", "));
    }
    case LineItemRoles::note: return parts.note;
    case LineItemRoles::noteItalic: return parts.noteItalic;
    case LineItemRoles::noteIcon: return int(parts.noteIcon);
    // An invalid colour goes out as an empty variant, because a `QVariant` holding an invalid
    // `QColor` would itself count as valid.
    case LineItemRoles::noteColor: return parts.noteColor.isValid() ? QVariant(parts.noteColor) : QVariant();
    case LineItemRoles::detail: return parts.detail;
    case LineItemRoles::amount: return parts.amount;
    case LineItemRoles::titleMuted: return parts.titleMuted;
    case LineItemRoles::detailWraps: return parts.detailWraps;
    case LineItemRoles::amountMark: return parts.amountMark;
    case LineItemRoles::amountColor: return parts.amountColor.isValid() ? QVariant(parts.amountColor) : QVariant();
    default: return {};
  }
}

ScanReviewRowList::ScanReviewRowList(const QString& objectName, ScanReviewRowModel* model, QWidget* parent)
    : LineItemListView(parent), _model(model) {
  setObjectName(objectName);
  // Takes the model over from any earlier parent, so the list deletes it.
  _model->setParent(this);
  setModel(_model);
}

ScanPhoneItems makeScanPhoneItems(const QString& prefix, ScanReviewRowList* rows, const QString& emptyText,
                                  ScanPhoneItemActions actions) {
  ScanPhoneItems parts;
  parts.box = new QWidget();
  parts.box->setObjectName(prefix + QStringLiteral("_phone_items"));
  auto* column = new QVBoxLayout(parts.box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QPointer<ScanReviewRowList> list = rows;
  // Gives a null line for a row out of range or a list that is gone; both handlers below stop on
  // it.
  auto lineAt = [list](int row) -> ScannedDocumentLine {
    if (!list) return nullptr;
    const auto& lines = list->baseModel()->lines();
    return row >= 0 && row < int(lines.size()) ? lines[size_t(row)] : nullptr;
  };
  QObject::connect(rows, &SwipeRemoveListView::rowTapped, parts.box, [actions, lineAt](int row) {
    if (!actions.canEdit()) return;
    if (ScannedDocumentLine line = lineAt(row)) actions.open(line);
  });
  QObject::connect(rows, &SwipeRemoveListView::removeRequested, parts.box, [actions, lineAt, list](int row) {
    if (!actions.canEdit()) return;
    ScannedDocumentLine line = lineAt(row);
    if (!line) return;
    // The line waits for the next turn, not its row number, since rows may shift by then.
    // `canEdit` is asked again because a commit may have started meanwhile.
    QTimer::singleShot(0, list, [actions, line] {
      if (actions.canEdit()) actions.remove(line);
    });
  });
  column->addWidget(rows);
  parts.empty = makeLabel(emptyText, LabelStyle(13).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), parts.box,
                          prefix + QStringLiteral("_empty"));
  parts.empty->setContentsMargins(16, 12, 16, 12);
  column->addWidget(parts.empty);
  parts.addRow = new LineItemAddRow(QStringLiteral("Add an item"));
  parts.addRow->setObjectName(prefix + QStringLiteral("_add_item"));
  QObject::connect(parts.addRow, &PressArea::clicked, parts.box, [actions] {
    if (actions.canEdit()) actions.add();
  });
  column->addWidget(parts.addRow);
  return parts;
}

}  // namespace tavoro
