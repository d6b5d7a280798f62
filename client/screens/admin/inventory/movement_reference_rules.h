#pragma once
// What the reference-document view of a stock movement lists: the rows of its "Document" card, the
// muted line under each document line, the "Summary" rows with their money visibility, and the
// sheet's title and subtitle before and after the document arrives. Pure functions.
#include "shared/models/inventory_models.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavoro {

// One label / value row of a reference-document card.
struct MovementReferenceRow {
  QString label;
  QString value;
  bool emphasised = false;

  bool operator==(const MovementReferenceRow&) const = default;
};

// Whether money shows: never without a document or without its "has_amounts"; always on sales
// documents ("Sales Order", "Sales Return"); otherwise for the roles that may see stock cost.
bool movementReferenceShowAmounts(const std::optional<MovementReferenceDocument>& document,
                                  const std::optional<QString>& roleName);

// "Reference", "Name" (only when the title differs from the reference), "Status", "Date", the
// document's own fields (a date field that parses shows in company time) and "Notes", each only
// when its trimmed value is not blank; values trimmed.
std::vector<MovementReferenceRow> movementReferenceDocumentRows(const MovementReferenceDocument& document);

// The totals that show, in order: currency totals only with `showAmounts`, and of those a total of
// exactly 0 only when it is the last one left. Money as "₱1234.50", the others as quantity labels;
// the last row emphasised.
std::vector<MovementReferenceRow> movementReferenceSummaryRows(const std::vector<MovementReferenceTotal>& totals,
                                                               bool showAmounts);

// The muted line under a document line: the trimmed SKU, then "label: value" of each extra with a
// value, joined by " · "; none when nothing is left.
std::optional<QString> movementReferenceLineMeta(const MovementReferenceLine& line);
// "Qty 2.5" (the line's quantity label and quantity).
QString movementReferenceLineQuantity(const MovementReferenceLine& line);

// The document's reference; before it arrives the row's reference label, else the row's reference
// type, else "Reference".
QString movementReferenceTitle(const std::optional<MovementReferenceDocument>& document,
                               const std::optional<QString>& rowLabel, const std::optional<QString>& rowType);
// The document's type; before it arrives the row's reference type.
std::optional<QString> movementReferenceSubtitle(const std::optional<MovementReferenceDocument>& document,
                                                 const std::optional<QString>& rowType);

}  // namespace tavoro
