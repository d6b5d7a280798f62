/*
 * Turns a reference document into the rows and texts its view displays. The document's rows go
 * through one helper that trims them and drops blanks, while the summary first filters its totals
 * and then formats what is left. The money decision is separate: movementReferenceShowAmounts
 * gives a flag of the kind movementReferenceSummaryRows takes. The title and subtitle fall back to
 * the movement row's own texts while there is no document.
 */
#include "screens/admin/inventory/movement_reference_rules.h"

#include "shared/helpers/format_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/text_helper.h"

#include <QStringList>

namespace tavoro {

namespace {

QString referenceTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Callers can pass a missing value as an empty string and need no test of their own, as the blank
// row is dropped here.
void addReferenceRow(std::vector<MovementReferenceRow>& rows, const QString& label, const QString& value) {
  const QString trimmed = value.trimmed();
  if (!trimmed.isEmpty()) rows.push_back({label, trimmed});
}

QString referenceFieldValue(const MovementReferenceField& field) {
  const QString value = field.value.value_or(QString());
  if (field.isDate) {
    // A date that does not parse falls through and is shown as the text that came.
    if (const auto when = TextHelper::parseApiDateTime(value.trimmed())) return FormatHelper::dateTimeDetail(when);
  }
  return value;
}

}  // namespace

bool movementReferenceShowAmounts(const std::optional<MovementReferenceDocument>& document,
                                  const std::optional<QString>& roleName) {
  if (!document || !document->hasAmounts) return false;
  // Sales documents are decided before the role is looked at, so their amounts show even to a role
  // that may not see stock cost.
  if (document->type == QStringLiteral("Sales Order") || document->type == QStringLiteral("Sales Return")) return true;
  return RoleHelper::canViewStockCost(roleName.value_or(QString()));
}

std::vector<MovementReferenceRow> movementReferenceDocumentRows(const MovementReferenceDocument& document) {
  std::vector<MovementReferenceRow> rows;
  addReferenceRow(rows, QStringLiteral("Reference"), document.reference.value_or(QString()));
  // The optionals are compared as they are: a missing title differs from a set reference, but its
  // empty value is then dropped by addReferenceRow.
  if (document.title != document.reference) addReferenceRow(rows, QStringLiteral("Name"), document.title.value_or(QString()));
  // Tested on the raw status, so whatever label a blank status would get cannot become a row.
  if (!referenceTrimmed(document.status).isEmpty()) {
    addReferenceRow(rows, QStringLiteral("Status"), inventoryStatusLabel(document.status));
  }
  if (document.date) addReferenceRow(rows, QStringLiteral("Date"), FormatHelper::dateTimeDetail(document.date));
  for (const MovementReferenceField& field : document.fields) addReferenceRow(rows, field.label, referenceFieldValue(field));
  addReferenceRow(rows, QStringLiteral("Notes"), document.notes.value_or(QString()));
  return rows;
}

std::vector<MovementReferenceRow> movementReferenceSummaryRows(const std::vector<MovementReferenceTotal>& totals,
                                                               bool showAmounts) {
  // Filtering comes first so that "last" below means the last total that may show, not the last
  // one in the document. The pointers lead into totals and are used only within this call.
  std::vector<const MovementReferenceTotal*> included;
  for (const MovementReferenceTotal& total : totals) {
    if (!total.isCurrency || showAmounts) included.push_back(&total);
  }
  std::vector<MovementReferenceRow> rows;
  for (std::size_t i = 0; i < included.size(); ++i) {
    const MovementReferenceTotal& total = *included[i];
    const bool last = i + 1 == included.size();
    // With amounts shown, Quantity 3, Discount 0 and Total 0 give two rows: the zero discount is
    // skipped and the zero total stays because it closes the list. A quantity of 0 is not skipped.
    if (total.isCurrency && total.value == 0 && !last) continue;
    rows.push_back({total.label, total.isCurrency ? inventoryFormatMoney(total.value) : inventoryQtyLabel(total.value)});
  }
  // The last included total is not skipped above, so the emphasised row is that total, and rows is
  // empty only when nothing was included.
  if (!rows.empty()) rows.back().emphasised = true;
  return rows;
}

std::optional<QString> movementReferenceLineMeta(const MovementReferenceLine& line) {
  QStringList parts;
  if (const QString sku = referenceTrimmed(line.sku); !sku.isEmpty()) parts << sku;
  for (const MovementReferenceField& extra : line.extras) {
    // This test also guards the dereference of the value below.
    if (!extra.hasValue()) continue;
    parts << extra.label + QStringLiteral(": ") + *extra.value;
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

QString movementReferenceLineQuantity(const MovementReferenceLine& line) {
  return line.quantityLabel + u' ' + line.quantityDisplay();
}

QString movementReferenceTitle(const std::optional<MovementReferenceDocument>& document,
                               const std::optional<QString>& rowLabel, const std::optional<QString>& rowType) {
  if (document) return document->displayReference();
  if (const QString label = referenceTrimmed(rowLabel); !label.isEmpty()) return label;
  if (const QString type = referenceTrimmed(rowType); !type.isEmpty()) return type;
  return QStringLiteral("Reference");
}

std::optional<QString> movementReferenceSubtitle(const std::optional<MovementReferenceDocument>& document,
                                                 const std::optional<QString>& rowType) {
  if (document && !document->type.trimmed().isEmpty()) return document->type;
  if (referenceTrimmed(rowType).isEmpty()) return std::nullopt;
  // Trimming serves only the blank test; the type is returned as it came.
  return rowType;
}

}  // namespace tavoro
