#pragma once
// The state of the review of a sale read from a receipt and every operation on it: matching each
// line to one of the store's variants, quantities and prices, adding and removing lines, the
// payment method, the customer (picked, or created from the name read) and the reference, and
// recording the order. The review page (`SaleScanReviewScreen`) only presents this object and runs
// its operations; it redraws on the signals.
//
// Lines are shared objects told apart by identity; the line sheet edits the same objects.
// Operations that wait (a request, a picker, a sheet, a dialog) stop without touching anything once
// the page is gone: the controller deleted with its page, or `leave()` called.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/customer_models.h"
#include "shared/models/variant_models.h"
#include "shared/scan_document/scanned_document.h"

class QWidget;

namespace tavoro {

struct PickerTrailing;

class SaleScanReviewController : public QObject {
  Q_OBJECT
 public:
  // `page` is the review page: the context of every request, picker, sheet and dialog, and the parent.
  SaleScanReviewController(ScannedDocument document, QWidget* page);

  // The counter settings read (show wholesale price); the page runs this once after its first frame.
  void start();
  // GET the store's counter settings; a failure (toasted by its request) keeps wholesale prices hidden.
  QCoro::Task<void> _loadPricingSettings();
  // The page is left with no result: every operation still waiting stops where it is.
  void leave();
  bool isGone() const { return _gone; }

  // ---- State --------------------------------------------------------------------------------
  const ScannedDocument& document() const { return _document; }
  const std::vector<ScannedDocumentLine>& lines() const { return _items; }
  QString paymentMethod() const { return _paymentMethod; }
  QString reference() const { return _reference; }
  const std::optional<Customer>& customer() const { return _customer; }
  const std::optional<QString>& scannedCustomerName() const { return _scannedCustomerName; }
  bool submitting() const { return _submitting; }
  bool showWholesalePrice() const { return _showWholesalePrice; }
  // The store's word and label for an order ("order", "Order").
  QString recordWord() const;
  QString recordLabel() const;

  static bool isMatched(const ScannedDocumentItem& line) { return !line.variantId.isNone(); }
  // A pick in the product picker may still change the lines: the page is there and nothing is on its way.
  bool canPickVariant() const { return !_gone && !_submitting; }
  std::vector<ScannedDocumentLine> _unmatched() const;
  // Quantity × price, none counting 0.
  static double lineAmount(const ScannedDocumentItem& line);
  // The unrounded sum of the line amounts in list order.
  double _grandTotalValue() const;
  // The chosen customer's trimmed name, else the scanned name, else "".
  QString _customerLabel() const;

  // ---- Texts --------------------------------------------------------------------------------
  // 2 for 2.0, else the shortest decimal that reads back the same (2.5, 0.125).
  static QString _formatNumber(double value);
  // Trimmed, "," removed, then a plain decimal numeral; none for empty or unreadable text
  // ("inf" and "nan" too).
  static std::optional<double> _parseNumber(const QString& text);
  // "N line is not matched to a product yet" / "N lines are …"; "" without unmatched lines.
  QString unmatchedText() const;
  // "1 line" / "N lines".
  QString lineCountText() const;

  // ---- Product matching ---------------------------------------------------------------------
  // The product picker of one line; `walkOn` none: true for an unmatched line, false for a matched one.
  QCoro::Task<void> _pickCatalogVariant(ScannedDocumentLine line, std::optional<bool> walkOn = std::nullopt);
  // One page of the catalogue through `AddSaleApi::searchCatalog`.
  QCoro::Task<QList<Variant>> _searchCatalog(QString query, int page);
  QSet<QString> _variantIdsTakenExcept(const ScannedDocumentLine& line) const;
  ScannedDocumentLine _nextUnmatched(const ScannedDocumentLine& line) const;
  // A pick: the match fields, and the retail price only when the line has none.
  void _applyPickedVariant(const ScannedDocumentLine& line, const Variant& variant);
  static QString _variantPickerLabel(const Variant& variant);
  static std::optional<QString> _variantPickerSubLabel(const Variant& variant);
  std::optional<PickerTrailing> _variantPickerTrailing(const Variant& variant) const;
  void _clearCatalogMatch(const ScannedDocumentLine& line);

  // ---- Lines --------------------------------------------------------------------------------
  // The desktop add row: texts in column order (Item, Qty, Unit, Price, Amount); the new line is
  // appended and the picker opens for it without walking on.
  QCoro::Task<void> _addItem(QStringList texts);
  // The phone "Add an item" row and a tap on a phone row: the line sheet.
  QCoro::Task<void> _addItemViaSheet();
  QCoro::Task<void> _editLine(ScannedDocumentLine line);
  void _removeItem(const ScannedDocumentLine& line);
  // Desktop cell commits: a quantity above 0 (else nothing); a price (none for a blank text).
  void setLineQuantityText(const ScannedDocumentLine& line, const QString& text);
  void setLinePriceText(const ScannedDocumentLine& line, const QString& text);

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

  // ---- Submit -------------------------------------------------------------------------------
  // The checks in order (no lines, unmatched lines with the picker on the first, a price above 0),
  // then one `AddSaleApi::createOrder` while every control is off. An accepted sale closes the
  // page (`recorded`), also one whose answer names no order: it is booked and must not be booked
  // again. One sent without an answer back keeps the lines and stays submitting while the orders
  // list is read again. A failure, the sign-out of an expired session and no store keep the lines.
  QCoro::Task<void> _submit();

 signals:
  // Any change; the finer reasons below come first.
  void changed();
  void linesChanged();                                // lines added or removed
  void lineChanged(const ScannedDocumentLine& line);  // one line's fields
  void detailsChanged();                              // payment method, customer, reference
  void submittingChanged(bool submitting);
  void pricingChanged();                              // show wholesale price
  // The order was recorded: the page closes with true.
  void recorded();
  // `leave()`: the page closes with no result.
  void leaveRequested();

 private:
  QWidget* _page() const { return _pageWidget.data(); }
  static bool _alive(const QPointer<SaleScanReviewController>& self) { return self && !self->_gone; }
  void _touchLine(const ScannedDocumentLine& line);
  void _touchLines();
  void _touchDetails();

  ScannedDocument _document;
  QPointer<QWidget> _pageWidget;
  std::vector<ScannedDocumentLine> _items;
  QString _paymentMethod = QStringLiteral("Cash");
  QString _reference;
  std::optional<Customer> _customer;
  std::optional<QString> _scannedCustomerName;
  bool _submitting = false;
  bool _creatingCustomer = false;
  bool _showWholesalePrice = false;
  bool _started = false;
  bool _gone = false;
};

}  // namespace tavoro
