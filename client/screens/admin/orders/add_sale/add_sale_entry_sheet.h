#pragma once
// How the items of a sale recorded after the fact are entered: rung up at the counter like any
// sale, or read from a photographed or scanned receipt. A centred dialog with desktop chrome, a
// bottom sheet with "Cancel" otherwise; closing it without a pick gives none. Where a choice leads
// is the caller's (the orders list's add-sale flow).
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

enum class AddSaleEntryMode { manual, scanDocument };

// "AddSaleEntryMode.manual" / "AddSaleEntryMode.scanDocument".
QString addSaleEntryModeName(AddSaleEntryMode mode);

class AddSaleEntrySheet {
 public:
  // Titled "Add " + `recordLabel` (the store's word for an order, "Order" by default); the options
  // "Manual Entry" ("add_sale_manual") and "Scan Document" ("add_sale_scanDocument"), whose
  // description speaks of uploading in full view and of photographing otherwise.
  static QCoro::Task<std::optional<AddSaleEntryMode>> show(QWidget* context, QString recordLabel);
};

}  // namespace tavoro
