/*
 * Holds the sale's own state (payment method, reference, customer, scanned customer name) and the
 * steps that turn reviewed lines into an order, on top of the shared review base. Lines are shared
 * objects changed in place, with _touchLine or _touchDetails called after a change. prepareCommit
 * must have passed before sendCommit runs, since sendCommit takes each line's price without
 * checking it. Setters and the clearing of a match refuse to act while a submit is running or the
 * page is gone. Coroutines that touch members after an await first check that the controller is
 * still alive.
 */
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_response.h"
#include "locator.h"
#include "screens/admin/document_scan/scan_document_review_texts.h"
#include "screens/admin/orders/add_sale/add_sale_api.h"
#include "screens/admin/orders/add_sale/sale_line_sheet.h"
#include "screens/admin/orders/orders_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/order_rules.h"
#include "shared/models/json.h"
#include "shared/scan_document/scan_catalog_matching.h"
#include "shared/scan_document/scanned_product_group.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/toaster.h"

#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace tavoro {

namespace {

QString saleTrimmed(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

// An already finished task, so that the pick hook has something to await when the controller is
// gone.
QCoro::Task<void> saleNothingToDo() { co_return; }

// A create that answered without its record while the session ended: the 401 road (the request
// signed the user out), not a success.
bool saleSessionEnded() {
  // Any one of three signs counts as ended: an expiry in progress, no AuthState registered, or a
  // state that is not authenticated.
  if (ApiInterceptor::isSessionExpiring()) return true;
  auto* auth = Locator::instance().find<AuthState>();
  return !auth || !auth->isAuthenticated();
}

// The line sheet's hooks: the product picker without walking on, the clearing of the match and
// the number texts, each on the controller while it lives.
SaleLineSheetHooks saleLineSheetHooks(QPointer<SaleScanReviewController> self) {
  // The sheet can outlive the controller, so the two hooks that act on it test the guarded pointer
  // at each call. formatNumber is static and needs no controller.
  SaleLineSheetHooks hooks;
  hooks.onPick = [self](ScannedDocumentLine line) {
    return self ? self->_pickCatalogVariant(std::move(line), false) : saleNothingToDo();
  };
  hooks.onClearMatch = [self](const ScannedDocumentLine& line) {
    if (self) self->_clearCatalogMatch(line);
  };
  hooks.formatNumber = [](double value) { return SaleScanReviewController::_formatNumber(value); };
  return hooks;
}

}  // namespace

QCoro::Task<QList<Variant>> SaleProductMatcher::searchPage(QPointer<QObject> context, QString query, int page) const {
  co_return co_await AddSaleApi::searchCatalog(std::move(context), std::move(query), page);
}

QString SaleProductMatcher::pickerLabel(const Variant& item) const {
  return SaleScanReviewController::_variantPickerLabel(item);
}

void SaleProductMatcher::applyMatch(ScannedDocumentItem& line, const Variant& variant) const {
  matchLine(line, variant);
  const QString unit = variant.baseUnit ? saleTrimmed(variant.baseUnit->abbreviation) : QString();
  // Written on every match, also as none, so that the unit of an earlier variant does not stay on
  // the line.
  line.variantUnit = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
  // A price the line has (read, typed or taken before) stays; the wholesale price is never taken.
  if (!line.sellingPrice) line.sellingPrice = variant.price;
}

// The pointer to member tells the shared review which price of an item it works with.
SaleScanReviewController::SaleScanReviewController(ScannedDocument document, QWidget* page)
    : ScanReviewController(std::move(document), page, std::make_unique<SaleProductMatcher>(),
                           &ScannedDocumentItem::sellingPrice) {
  // A line read without a selling price starts from its cost price (which may be none too).
  for (const ScannedDocumentLine& line : _lines) {
    // This runs before any match made here, so a copied cost price also counts as the line's price
    // in applyMatch: with a cost of 40 and no selling price, a later match to a variant at 55
    // leaves 40.
    if (!line->sellingPrice) line->sellingPrice = line->costPrice;
  }
  _reference = _document.referenceCode.value_or(QString());
  if (_document.customer) {
    const QString name = _document.customer->name.trimmed();
    // A blank name is not kept, and without a scanned name _createCustomer returns at once.
    if (!name.isEmpty()) _scannedCustomerName = name;
  }
}

// ---- State ------------------------------------------------------------------------------------

QString SaleScanReviewController::recordWord() const { return orderRecordWord(); }

QString SaleScanReviewController::recordLabel() const { return orderRecordLabel(); }

// A chosen customer with a blank name falls through to the scanned name; selectCustomer has
// dropped that, so the label is then empty.
QString SaleScanReviewController::_customerLabel() const {
  if (_customer) {
    const QString name = saleTrimmed(_customer->name);
    if (!name.isEmpty()) return name;
  }
  return _scannedCustomerName.value_or(QString());
}

// ---- Texts ------------------------------------------------------------------------------------

QString SaleScanReviewController::_formatNumber(double value) {
  // Infinity and NaN become an empty text rather than a word in a number field.
  if (!std::isfinite(value)) return QString();
  if (value == 0) return QStringLiteral("0");  // also -0
  // The shortest digits that read back as the same number, never in exponent form: whole numbers
  // without a point (2), others as they are (2.5, 0.125).
  char buffer[400];
  // Fixed notation can be long: about 310 characters for the largest doubles and under 330 for the
  // smallest, which the buffer holds. No terminating zero is written, so the length comes from the
  // returned pointer.
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (written.ec != std::errc()) return QString::number(value, 'g', 17);
  return QString::fromLatin1(buffer, int(written.ptr - buffer));
}

// One unmatched line reads "1 line is not matched to a product yet", three read "3 lines are not
// matched to a product yet".
QString SaleScanReviewController::unmatchedText() const {
  const size_t count = _unmatched().size();
  if (count == 0) return QString();
  return QString::number(count) + (count == 1 ? QStringLiteral(" line is") : QStringLiteral(" lines are")) +
         QStringLiteral(" not matched to a product yet");
}

QString SaleScanReviewController::lineCountText() const { return scanDocumentLineCountText(int(_lines.size()), 0); }

// ---- Product matching -------------------------------------------------------------------------

QString SaleScanReviewController::_variantPickerLabel(const Variant& variant) {
  return scannedVariantPickerLabel(variant, QStringLiteral(" - "));
}

std::optional<QString> SaleScanReviewController::_variantPickerSubLabel(const Variant& variant) {
  return scannedVariantPickerSubLabel(variant);
}

// Takes away everything that came with the variant, ids, names, SKU and unit, but leaves quantity
// and selling price, which the next match then keeps.
void SaleScanReviewController::_clearCatalogMatch(const ScannedDocumentLine& line) {
  if (!line || _submitting || _gone) return;
  // Both ids go together with both sets of names, so that no remnant of the match can still be
  // read from the line. The empty `variantId` is what makes it count as unmatched.
  line->variantId = Id();
  line->matchedVariantId = Id();
  line->productName.reset();
  line->matchedProductName.reset();
  line->variantName.reset();
  line->matchedVariantName.reset();
  line->variantSku.reset();
  line->variantUnit.reset();
  _touchLine(line);
}

// ---- Lines ------------------------------------------------------------------------------------

QCoro::Task<void> SaleScanReviewController::afterAdd(ScannedDocumentLine line) {
  co_await _pickCatalogVariant(std::move(line), false);
}

// ---- Sale details -----------------------------------------------------------------------------

QStringList SaleScanReviewController::paymentMethods() {
  // "Cash" must stay in this list as long as it is the initial value of `_paymentMethod`.
  return {QStringLiteral("Cash"),          QStringLiteral("GCash"),         QStringLiteral("Maya"),
          QStringLiteral("Credit Card"),   QStringLiteral("Debit Card"),    QStringLiteral("Mobile Payment"),
          QStringLiteral("Bank Transfer"), QStringLiteral("Gift Card"),     QStringLiteral("PayPal"),
          QStringLiteral("Other")};
}

// Matches anywhere in the name, without regard to case, and keeps the list's order: " card" finds
// Credit Card, Debit Card and Gift Card. A blank query returns the whole list.
QStringList SaleScanReviewController::_searchPaymentMethods(const QString& query) {
  const QString wanted = query.trimmed().toLower();
  const QStringList all = paymentMethods();
  if (wanted.isEmpty()) return all;
  QStringList found;
  for (const QString& method : all) {
    if (method.toLower().contains(wanted)) found.append(method);
  }
  return found;
}

// Blank text is ignored and the earlier method stays. Other text is stored as given, without a
// check against paymentMethods().
void SaleScanReviewController::setPaymentMethod(const QString& method) {
  if (_submitting || _gone || method.trimmed().isEmpty()) return;
  _paymentMethod = method;
  _touchDetails();
}

void SaleScanReviewController::selectCustomer(const Customer& customer) {
  if (_submitting || _gone) return;
  _customer = customer;
  _scannedCustomerName.reset();  // for good: the note does not come back
  _touchDetails();
}

void SaleScanReviewController::setReference(const QString& text) {
  if (_submitting || _gone) return;
  _reference = text.trimmed();
  _touchDetails();
}

QCoro::Task<QList<Customer>> SaleScanReviewController::searchCustomers(QString query) {
  const QPointer<QObject> context(_page());
  co_return co_await AddSaleApi::searchCustomers(context, std::move(query));
}

// Runs in two waits, the name dialog and the request, with `_creatingCustomer` set across both. It
// starts only while no customer is chosen and a scanned name is left.
QCoro::Task<void> SaleScanReviewController::_createCustomer() {
  QPointer<SaleScanReviewController> self(this);
  if (_submitting || _gone || _creatingCustomer || _customer || !_scannedCustomerName) co_return;
  QWidget* page = _page();
  if (!page) co_return;
  // Set before the dialog opens, so that a second tap during either wait returns at the check
  // above.
  _creatingCustomer = true;
  _touchDetails();
  const std::optional<QString> name =
      co_await AddNameDialog::show(page, QStringLiteral("Customer name"), QStringLiteral("New Customer"),
                                   QStringLiteral("As it should appear on the order"), _scannedCustomerName);
  // The page may have closed during the wait; no member may be touched before this check.
  if (!_alive(self)) co_return;
  const QString trimmed = name ? name->trimmed() : QString();
  // A dismissed dialog and a blank name end alike: the flag is released and the scanned name
  // stays, so the user can try again.
  if (trimmed.isEmpty()) {
    _creatingCustomer = false;
    _touchDetails();
    co_return;
  }
  Json body = Json::object();
  body["name"] = trimmed.toStdString();
  // Phone and email come from the scanned document, not the dialog; a blank one is left out of the
  // body instead of being sent empty.
  const ScannedCustomer scanned = _document.customer.value_or(ScannedCustomer{});
  if (const QString phone = saleTrimmed(scanned.phone); !phone.isEmpty()) body["phone"] = phone.toStdString();
  if (const QString email = saleTrimmed(scanned.email); !email.isEmpty()) body["email"] = email.toStdString();
  const QPointer<QObject> context(_page());
  std::optional<Customer> created;
  // Tells a request that threw from one that returned no customer. Both leave `created` empty, but
  // only the second may mean that the customer exists.
  bool failed = false;
  try {
    created = co_await AddSaleApi::createCustomer(context, std::move(body));
  } catch (...) {
    reportActionFailure(QStringLiteral("SaleScanReviewController::_createCustomer"), std::current_exception());
    failed = true;
  }
  if (!_alive(self)) co_return;
  _creatingCustomer = false;
  // After a failure or an ended session neither branch runs, so the scanned name stays for another
  // attempt.
  if (created) {
    _customer = *created;
    _scannedCustomerName.reset();
  } else if (!failed && !saleSessionEnded()) {
    // Accepted without the record: the customer exists now; a second "Add" would make another.
    _scannedCustomerName.reset();
  }
  _touchDetails();
}

// ---- Submit -----------------------------------------------------------------------------------

QString SaleScanReviewController::noLinesText() const {
  return QStringLiteral("Keep at least one item on the ") + recordWord() + QLatin1Char('.');
}

// Checks matches first, then prices, and stops at the first problem with one toast. Only a true
// result means that each line has a variant and a price of at least one cent after rounding.
QCoro::Task<bool> SaleScanReviewController::prepareCommit() {
  const std::vector<ScannedDocumentLine> unmatched = _unmatched();
  if (!unmatched.empty()) {
    if (unmatched.size() == 1) {
      Toaster::error(QStringLiteral("Match \"") + unmatched.front()->name +
                     QStringLiteral("\" to a product, or remove the line."));
    } else {
      Toaster::error(QString::number(unmatched.size()) + QStringLiteral(" lines are not matched to a product yet."));
    }
    // False follows even when the user picks a product here, so the sale is not sent on the back
    // of the picker; recording has to be started again.
    co_await _pickCatalogVariant(unmatched.front());
    co_return false;
  }
  // Zero and negative prices are refused along with missing ones; 0.004 is refused because it
  // rounds to 0.00.
  for (const ScannedDocumentLine& line : _lines) {
    // What rounds to no cent is no price either: it would go out as 0.
    if (!line->sellingPrice || checkout_rules::roundToCents(*line->sellingPrice) <= 0) {
      Toaster::error(QStringLiteral("Every line needs a price before the ") + recordWord() +
                     QStringLiteral(" can be booked."));
      co_return false;
    }
  }
  co_return true;
}

QCoro::Task<std::optional<ScanLineEdit>> SaleScanReviewController::showLineSheet(QWidget* page, ScannedDocumentLine line,
                                                                                 bool adding) {
  return SaleLineSheet::show(page, std::move(line), saleLineSheetHooks(QPointer<SaleScanReviewController>(this)), adding);
}

// Needs the checks of prepareCommit behind it: the price is dereferenced directly for each line.
QCoro::Task<bool> SaleScanReviewController::sendCommit() {
  QList<AddSaleLine> items;
  items.reserve(qsizetype(_lines.size()));
  for (const ScannedDocumentLine& line : _lines) items.append(AddSaleLine{line->variantId, line->quantity, *line->sellingPrice});
  // Without a chosen customer an empty id is passed. A scanned name that was never turned into a
  // customer does not reach the order.
  const Id customerId = _customer ? _customer->id : Id();
  const QPointer<QObject> context(_page());
  // No order back (a 401, no store): nothing was booked.
  const std::optional<Order> order =
      co_await AddSaleApi::createOrder(context, customerId, items, _paymentMethod, _reference, _grandTotalValue());
  co_return order.has_value();
}

QCoro::Task<void> SaleScanReviewController::afterUnknownOutcome() {
  // The orders list is read again before "Record" is offered again, so that a sale the server did
  // book shows there.
  Locator& locator = Locator::instance();
  // With no orders controller registered there is no list to bring up to date, and the task ends
  // at once.
  if (locator.isRegistered<OrdersController>()) {
    if (OrdersController* list = locator.find<OrdersController>()) co_await list->refresh();
  }
}

}  // namespace tavoro
