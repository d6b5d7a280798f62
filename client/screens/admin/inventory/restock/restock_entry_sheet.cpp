/*
 * Builds the list of ways to enter a restock's items and waits for the user's pick in a shared
 * choice sheet. Two choices are fixed; the third depends on the signed-in role and takes its label
 * from the auth state.
 */
#include "screens/admin/inventory/restock/restock_entry_sheet.h"

#include "locator.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/choice_sheet.h"

namespace tavoro {

QCoro::Task<std::optional<RestockEntryMode>> RestockEntrySheet::show(QWidget* context) {
  // The auth state may be absent. The label then falls back to the default text, and without a
  // role the purchase-order choice is left out.
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString ordersLabel = auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), QStringLiteral("Purchase Orders"))
                                   : QStringLiteral("Purchase Orders");
  const std::optional<QString> role = auth ? auth->roleName() : std::nullopt;
  const bool offerOrders = role && PackageModuleHelper::showPurchaseOrders(*role);
  // A file is uploaded on a desktop, photographed on a phone.
  const QString scanDescription = choiceUsesDialog(context)
                                      ? QStringLiteral("Upload a receipt or invoice and check the result")
                                      : QStringLiteral("Photograph a receipt or invoice and check the result");
  QList<ChoiceSheetOption<RestockEntryMode>> options{
      {RestockEntryMode::manual, AppIcon::list, QStringLiteral("Manual Entry"),
       QStringLiteral("Search the catalog and add items one by one"), QStringLiteral("restock_entry_manual")},
      {RestockEntryMode::scanDocument, AppIcon::documentScanner, QStringLiteral("Scan Document"), scanDescription,
       QStringLiteral("restock_entry_scanDocument")},
  };
  // Appended last, so the two fixed choices keep their places. With the default label it reads
  // "Choose from Purchase Orders".
  if (offerOrders) {
    options.append({RestockEntryMode::purchaseOrder, AppIcon::receiptLong, QStringLiteral("Choose from ") + ordersLabel,
                    QStringLiteral("Book in a delivery against an approved order"),
                    QStringLiteral("restock_entry_purchaseOrder")});
  }
  // The options are moved into the sheet, so the list must not be used after this call.
  co_return co_await showChoiceSheet<RestockEntryMode>(context, std::move(options),
                                                       QStringLiteral("How do you want to add the items?"),
                                                       QStringLiteral("Restock"), AppIcon::inventoryBox);
}

}  // namespace tavoro
