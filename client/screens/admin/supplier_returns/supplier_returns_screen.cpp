/*
 * Plugs supplier returns into the shared return list page: its texts, columns, card, source picker
 * and quick view. The page registration creates the screen by name, and the screen's base class
 * calls the twin's static functions. The two coroutines open an overlay or page, wait for it to
 * close and reduce its result to what the list needs, an id or a changed flag.
 */
#include "screens/admin/supplier_returns/supplier_returns_screen.h"

#include "app/router/page_registry.h"
#include "screens/admin/supplier_returns/supplier_return_details_screen.h"
#include "screens/admin/supplier_returns/supplier_return_details_sidebar.h"
#include "screens/admin/supplier_returns/widgets/select_return_receipt_dialog.h"
#include "screens/admin/supplier_returns/widgets/supplier_return_card.h"

namespace tavoro {

namespace {

// Constructed during static initialisation, so the page is registered without a call from
// elsewhere. The route is ignored, as the screen takes nothing from it.
const PageRegistration kSupplierReturnsPage(QStringLiteral("SupplierReturnsScreen"),
                                            [](const PageRoute&, QWidget* parent) -> QWidget* {
                                              return new SupplierReturnsScreen(parent);
                                            });

}  // namespace

ReturnsListTexts SupplierReturnsTwin::texts() {
  return {QStringLiteral("supplier_returns"), QStringLiteral("Supplier Returns"),
          QStringLiteral("Process returns of goods to suppliers"), QStringLiteral("Filter Supplier Returns"),
          QStringLiteral("No supplier returns found."), QStringLiteral("supplier returns")};
}

QList<AppDataTableColumn<SupplierReturn>> SupplierReturnsTwin::columns() {
  return returnsListColumns<SupplierReturn>(
      QStringLiteral("Receipt"), [](const SupplierReturn& r) { return r.supplierDisplayName(); },
      [](const SupplierReturn& r) { return r.receiptDisplayReference(); },
      [](const SupplierReturn& r) { return formatSupplierReturnDate(r.returnDate); },
      [](const SupplierReturn& r) {
        // One lookup gives both label and tone, so the pill's text and colour come from the same
        // status.
        const SupplierReturnStatusInfo info = supplierReturnStatusInfo(r.status);
        return std::pair<QString, StatusTone>(info.label(), info.tone());
      });
}

CatalogListItemCardData SupplierReturnsTwin::card(const SupplierReturn& record) { return SupplierReturnCard::data(record); }

QCoro::Task<std::optional<Id>> SupplierReturnsTwin::pickSource(QPointer<QWidget> context) {
  const std::optional<SupplierReturnReceiptOption> option = co_await SelectReturnReceiptDialog::show(context);
  if (!option) co_return std::nullopt;
  // Only the id is passed on; the create page is opened with it as its query value.
  co_return option->id;
}

QCoro::Task<bool> SupplierReturnsTwin::quickView(QPointer<QWidget> context, SupplierReturn record) {
  // The pointer is null once the widget is destroyed, and then there is nothing to open the view
  // over.
  if (!context) co_return false;
  std::optional<bool> changed;
  if (kit::hasDesktopChrome(context))
    changed = co_await SupplierReturnDetailsSidebar::show(context, std::move(record));
  else
    changed = co_await SupplierReturnDetailsScreen::push(context, std::move(record));
  // A view closed without a result counts as unchanged, so the list is not reloaded.
  co_return changed.value_or(false);
}

}  // namespace tavoro
