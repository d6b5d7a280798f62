/*
 * Turns a list of unit quantities into a details sheet with one row per entry, in the order given.
 * The options are built in full by a free function because the base class takes them in its
 * constructor. `open` hands the base a factory that is told whether to build a dialog, and `show`
 * is the same call followed by a wait on the overlay.
 */
#include "widgets/shared/catalog/stock_qty_conversions_sheet.h"

#include "shared/helpers/catalog_detail_facts.h"

namespace tavoro {

namespace {

DetailsMetaSheetOptions conversionsSheetOptions(const QString& title, const std::vector<StockUnitQuantityEntry>& entries,
                                                bool asDialog) {
  QList<QWidget*> rows;
  for (const StockUnitQuantityEntry& entry : entries) {
    // `rows.isEmpty()` is read before the new row is appended, so it is true for the first entry
    // alone.
    rows << new DetailsMetaRow(entry.label, entry.quantityText, rows.isEmpty(), entry.isBase);
  }
  // An empty list still gives one row, so the card always has content.
  if (rows.isEmpty()) rows << new DetailsMetaRow(QStringLiteral("Quantity"), QStringLiteral("No quantity available"), true);
  DetailsMetaSheetOptions o;
  o.title = title;
  o.subtitle = stockQtyConversionsSubtitle(entries);
  // The icon set has no ruler; the tune mark stands for measures.
  o.icon = AppIcon::tune;
  o.initialSize = stockQtyConversionsInitialSize(int(entries.size()));
  o.maxSize = 0.95;
  o.asDialog = asDialog;
  o.children << new DetailsMetaCard(rows);
  return o;
}

}  // namespace

StockQtyConversionsSheet::StockQtyConversionsSheet(const QString& title,
                                                   const std::vector<StockUnitQuantityEntry>& entries, bool asDialog,
                                                   QWidget* parent)
    : DetailsMetaSheet(conversionsSheetOptions(title, entries, asDialog), parent) {
  setObjectName(QStringLiteral("stock_qty_conversions_sheet"));
}

OverlayRoute* StockQtyConversionsSheet::open(QWidget* context, const std::vector<StockUnitQuantityEntry>& entries) {
  return DetailsMetaSheet::open(context, [entries](bool asDialog) -> DetailsMetaSheet* {
    return new StockQtyConversionsSheet(QStringLiteral("Unit Conversions"), entries, asDialog);
  });
}

// `entries` is taken by value so that the coroutine owns its copy across the suspension.
QCoro::Task<> StockQtyConversionsSheet::show(QWidget* context, std::vector<StockUnitQuantityEntry> entries) {
  QPointer<OverlayRoute> route = open(context, entries);
  co_await awaitOverlay(route);
}

}  // namespace tavoro
