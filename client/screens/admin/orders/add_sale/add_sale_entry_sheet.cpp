/*
 * Asks which way the items of a sale are to be entered and hands the pick back as an enum value.
 * The coroutine builds one option per mode, suspends until showChoiceSheet answers, and passes the
 * optional result through unchanged.
 */
#include "screens/admin/orders/add_sale/add_sale_entry_sheet.h"

#include "app/layout/app_layout.h"
#include "widgets/shared/choice_sheet.h"

namespace tavoro {

QString addSaleEntryModeName(AddSaleEntryMode mode) {
  return mode == AddSaleEntryMode::manual ? QStringLiteral("AddSaleEntryMode.manual")
                                          : QStringLiteral("AddSaleEntryMode.scanDocument");
}

// The view size of `context` is read once, before the sheet opens, so a resize while it is open
// does not change the scan text.
QCoro::Task<std::optional<AddSaleEntryMode>> AddSaleEntrySheet::show(QWidget* context, QString recordLabel) {
  // A file is uploaded on a desktop, photographed on a phone.
  const QString scanDescription = AppLayout::isFullView(AppLayout::viewSize(context))
                                      ? QStringLiteral("Upload a receipt or invoice and check the result")
                                      : QStringLiteral("Photograph a receipt or invoice and check the result");
  QList<ChoiceSheetOption<AddSaleEntryMode>> options{
      {AddSaleEntryMode::manual, AppIcon::list, QStringLiteral("Manual Entry"),
       QStringLiteral("Ring it up at the counter"), QStringLiteral("add_sale_manual")},
      {AddSaleEntryMode::scanDocument, AppIcon::documentScanner, QStringLiteral("Scan Document"), scanDescription,
       QStringLiteral("add_sale_scanDocument")},
  };
  // The title is composed before the await: a `recordLabel` of "Order" gives "Add Order".
  co_return co_await showChoiceSheet<AddSaleEntryMode>(context, std::move(options),
                                                       QStringLiteral("How do you want to add the items?"),
                                                       QStringLiteral("Add ") + recordLabel, AppIcon::pointOfSale);
}

}  // namespace tavoro
