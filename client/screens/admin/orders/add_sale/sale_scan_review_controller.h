#pragma once
// The review of a sale read from a receipt, on the document scan's review base: lines matched to
// the store's variants and priced at their selling price, the line sheet, the payment method, the
// customer (picked, or created from the name read) and the reference, and recording the order.
// The review page (`SaleScanReviewScreen`) only presents this object and runs its operations; it
// redraws on the signals.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_review_controller.h"
#include "shared/models/customer_models.h"
#include "shared/models/variant_models.h"
#include "shared/scan_document/scanned_document.h"

class QWidget;

namespace tavoro {

// The store's variants as a sale's lines match them: "Product - Variant", and a pick brings the
// base unit's abbreviation and, when the line has none, the retail price.
class SaleProductMatcher : public ScanLineMatcher {
 public:
  QCoro::Task<QList<Variant>> searchPage(QPointer<QObject> context, QString query, int page) const override;
  QString pickerLabel(const Variant& item) const override;
  void applyMatch(ScannedDocumentItem& line, const Variant& item) const override;
};

class SaleScanReviewController : public ScanReviewController {
  Q_OBJECT
 public:
  // `page` is the review page: the context of every request, picker, sheet and dialog, and the parent.
  SaleScanReviewController(ScannedDocument document, QWidget* page);

  // ---- State --------------------------------------------------------------------------------
  QString paymentMethod() const { return _paymentMethod; }
  QString reference() const { return _reference; }
  const std::optional<Customer>& customer() const { return _customer; }
  const std::optional<QString>& scannedCustomerName() const { return _scannedCustomerName; }
  // The store's word and label for an order ("order", "Order").
  QString recordWord() const;
  QString recordLabel() const;

  // Quantity × price, none counting 0.
  static double lineAmount(const ScannedDocumentItem& line) { return line.quantity * line.sellingPrice.value_or(0); }
  // The chosen customer's trimmed name, else the scanned name, else "".
  QString _customerLabel() const;

  // ---- Texts --------------------------------------------------------------------------------
  // 2 for 2.0, else the shortest decimal that reads back the same (2.5, 0.125).
  static QString _formatNumber(double value);
  // "N line is not matched to a product yet" / "N lines are …"; "" without unmatched lines.
  QString unmatchedText() const;
  // "1 line" / "N lines".
  QString lineCountText() const;

  // ---- Product matching ---------------------------------------------------------------------
  static QString _variantPickerLabel(const Variant& variant);
  static std::optional<QString> _variantPickerSubLabel(const Variant& variant);
  void _clearCatalogMatch(const ScannedDocumentLine& line);

  // ---- Sale details -------------------------------------------------------------------------
  static QStringList paymentMethods();
  static QStringList _searchPaymentMethods(const QString& query);
  void setPaymentMethod(const QString& method);
  // A picked customer: the scanned name is dropped for good.
  void selectCustomer(const Customer& customer);
  void setReference(const QString& text);
  QCoro::Task<QList<Customer>> searchCustomers(QString query);
  // "New Customer" with the scanned name, then `AddSaleApi::createCustomer` (one at a time). A
  // created customer is chosen. A success that names no customer still created one: the scanned
  // name is dropped (the note and its "Add" go), so it is not created twice; the user picks it.
  QCoro::Task<void> _createCustomer();
  bool creatingCustomer() const { return _creatingCustomer; }

  // ---- Submit (`_submit`) -------------------------------------------------------------------
  // The checks in order (no lines, unmatched lines with the picker on the first, a price above 0),
  // then one `AddSaleApi::createOrder` while every control is off. An accepted sale closes the
  // page (`committed`), also one whose answer names no order: it is booked and must not be booked
  // again. One sent without an answer back keeps the lines and stays submitting while the orders
  // list is read again. A failure, the sign-out of an expired session and no store keep the lines.

 protected:
  QString noLinesText() const override;
  QCoro::Task<bool> prepareCommit() override;
  // The sale's line sheet (`SaleLineSheet`).
  QCoro::Task<std::optional<ScanLineEdit>> showLineSheet(QWidget* page, ScannedDocumentLine line, bool adding) override;
  QCoro::Task<bool> sendCommit() override;
  QCoro::Task<void> afterUnknownOutcome() override;
  // The new line's picker opens without walking on.
  QCoro::Task<void> afterAdd(ScannedDocumentLine line) override;

 private:
  QString _paymentMethod = QStringLiteral("Cash");
  QString _reference;
  std::optional<Customer> _customer;
  std::optional<QString> _scannedCustomerName;
  bool _creatingCustomer = false;
};

}  // namespace tavoro
