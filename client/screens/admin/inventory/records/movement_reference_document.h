// The document a stock movement refers to (sales order, return, purchase order, goods receipt,
// transfer order or stock count) as the server prepares it for display: its fields, lines and
// totals in a details sheet, a dialog on wide layouts. Read only; it loads when it opens and offers
// "Retry" when nothing came.
#pragma once

#include "shared/models/inventory_models.h"
#include "widgets/shared/detail/details_meta_sheet.h"

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class OverlayRoute;

class MovementReferenceDocumentBody : public DetailsMetaSheet {
  Q_OBJECT
 public:
  MovementReferenceDocumentBody(Id movementId, bool asDialog, std::optional<QString> referenceType,
                                std::optional<QString> referenceLabel, QWidget* parent = nullptr);

  const std::optional<MovementReferenceDocument>& document() const { return _document; }
  bool isLoading() const { return _loading; }
  // Why there is no document; none while loading or once one is there.
  const std::optional<QString>& message() const { return _message; }

  // The icon of a reference type, matched exactly; a plain document for any other.
  static AppIcon _icon(const std::optional<QString>& referenceType);

  // Loads the document again (also what "Retry" runs).
  QCoro::Task<void> load();

 private:
  void _rebuild();

  Id _movementId;
  std::optional<QString> _referenceType;
  std::optional<QString> _referenceLabel;
  std::optional<MovementReferenceDocument> _document;
  bool _loading = true;
  std::optional<QString> _message;
};

class MovementReferenceDocumentSheet {
 public:
  // A dialog up to 720 wide and the window's height less 80 on full layouts, a full-height sheet
  // otherwise.
  static OverlayRoute* showForMovement(QWidget* context, const InventoryMovementListItem& row);
};

}  // namespace tavoro
