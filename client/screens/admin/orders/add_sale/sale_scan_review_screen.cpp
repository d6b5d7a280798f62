/*
 * Builds the review page of a scanned sale and keeps its details card in step with the controller.
 * The constructor makes the controller first, then the three cards, and hands them all to the base
 * page. An edit travels from a field's `onSave` through `saleReviewLater` to a setter on the
 * controller. `refreshCards` carries the controller's values back into the fields, and leaves the
 * details card alone when nothing it shows has changed.
 */
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "screens/admin/orders/add_sale/sale_scan_review_grid.h"
#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The finished task a field's `onSave` returns: the field has nothing to wait for, since the
// change itself is queued by `saleReviewLater` and runs afterwards.
QCoro::Task<void> saleReviewDone() { co_return; }

QCoro::Task<QList<QString>> salePaymentMethodSearch(QString query) {
  co_return SaleScanReviewController::_searchPaymentMethods(query);
}

// Both arguments are taken by value, so they live in the coroutine's frame while the search is
// suspended. A controller already gone gives an empty list.
QCoro::Task<QList<Customer>> saleCustomerSearch(QPointer<SaleScanReviewController> controller, QString query) {
  if (!controller) co_return QList<Customer>();
  co_return co_await controller->searchCustomers(std::move(query));
}

QString saleCustomerName(const Customer& customer) {
  const QString name = customer.name.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Unnamed customer") : name;
}

// Phone first, then email, blank ones skipped. One alone comes without the dot, and neither gives
// nullopt rather than an empty text.
std::optional<QString> saleCustomerContact(const Customer& customer) {
  QStringList parts;
  for (const auto* value : {&customer.phone, &customer.email}) {
    const QString text = value->value_or(QString()).trimmed();
    if (!text.isEmpty()) parts << text;
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

// Runs `change` on the controller on the next turn: an edit-in-place field is never rebuilt
// inside its own save.
void saleReviewLater(QPointer<SaleScanReviewController> controller, std::function<void(SaleScanReviewController&)> change) {
  if (!controller) return;
  // The controller is the timer's context object, so Qt drops the call if the controller is
  // destroyed before the turn comes.
  QTimer::singleShot(0, controller, [controller, change] {
    // Submitting is asked when the turn comes, not when the change was queued: a submit begun in
    // between drops the change, so the sale is not altered while it is being recorded.
    if (controller && !controller->submitting()) change(*controller);
  });
}

}  // namespace

SaleScanReviewScreen::SaleScanReviewScreen(ScannedDocument document, QWidget* parent) : ScanReviewPage(parent) {
  // The controller takes over the document and is a child of the page. It has to exist before the
  // cards, which read its record words and its document while they are built.
  _controller = new SaleScanReviewController(std::move(document), this);
  const QString prefix = QStringLiteral("sale_scan_review");
  ScanLineItemsOptions items;
  items.makeRows = [] { return new SaleScanReviewRowList(); };
  items.makeGrid = [this] { return new SaleScanReviewGrid(_controller); };
  items.emptyText = QStringLiteral("Nothing left on this ") + _controller->recordWord() + QLatin1Char('.');
  items.noteName = QStringLiteral("sale_scan_review_unmatched");
  items.noteStyle = LabelStyle(12).coloured(kit::destructiveRed);
  items.editTask = QStringLiteral("editing a sale line");
  items.addTask = QStringLiteral("adding a sale line");
  // The details card is built before the page is set up because `_refreshDetails` uses its fields
  // without a null check.
  QWidget* details = _detailsCard();
  QWidget* itemsCard = makeLineItemsCard(_controller, prefix, std::move(items));
  QWidget* result = makeResultCard(_controller->document(), prefix, false);

  ScanReviewPageOptions page;
  page.prefix = prefix;
  page.backName = QStringLiteral("sale_scan_review_back");
  page.title = QStringLiteral("Verify Items");
  page.subtitle = QStringLiteral("Check what was read before recording the ") + _controller->recordWord();
  page.submitText = QStringLiteral("Record ") + _controller->recordLabel();
  page.submitName = QStringLiteral("sale_scan_review_record");
  page.submitIcon = AppIcon::money;
  page.submitTextColor = QColor(Qt::white);
  page.submitTask = QStringLiteral("recording a sale read from a receipt");
  setUpPage(_controller, page, {details, itemsCard, result});  // the counter settings are read after the first frame
}

SaleScanReviewScreen::~SaleScanReviewScreen() = default;

QCoro::Task<bool> SaleScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await pushScanReviewPage(context, new SaleScanReviewScreen(std::move(document)));
}

// The cast holds because `makeGrid` in the constructor makes this type; a null from the base stays
// null. `rowList` relies on `makeRows` in the same way.
SaleScanReviewGrid* SaleScanReviewScreen::grid() const { return static_cast<SaleScanReviewGrid*>(lineGrid()); }

SaleScanReviewRowList* SaleScanReviewScreen::rowList() const { return static_cast<SaleScanReviewRowList*>(lineRows()); }

// ---- the cards -----------------------------------------------------------------------------

QWidget* SaleScanReviewScreen::_detailsCard() {
  auto* box = new QWidget();
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 8);
  rows->setSpacing(0);
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  QPointer<SaleScanReviewController> controller = _controller;

  // The fields start with empty params here and get their values, callbacks and enabled state from
  // `_refreshDetails`.
  _paymentMethod = new EditInPlaceSearchPickerField<QString>({});
  _paymentMethod->setObjectName(QStringLiteral("sale_scan_review_payment_method"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Payment Method"), _paymentMethod, muted, labelWidth));

  _customer = new EditInPlaceSearchPickerField<Customer>({});
  _customer->setObjectName(QStringLiteral("sale_scan_review_customer"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Customer"), _customer, muted, labelWidth));

  // The customer read from the document, while none is chosen: pick them, or add them.
  _scannedNote = new QWidget(box);
  _scannedNote->setObjectName(QStringLiteral("sale_scan_review_scanned_customer"));
  // Under the customer's value, in line with the field column; "Add" below the text.
  auto* note = new QVBoxLayout(_scannedNote);
  // With a `labelWidth` of 130 the text starts 16 + 130 = 146 pixels in, and it moves along when
  // that constant changes.
  note->setContentsMargins(16 + labelWidth, 0, 16, 6);
  note->setSpacing(2);
  note->addWidget(makeLabel(QStringLiteral("Read from the document — pick this customer or add them."),
                            LabelStyle(12).wrapped().coloured(muted), _scannedNote));
  // The task is detached, so the button does not wait for it; its loading state comes from
  // `creatingCustomer()` at a refresh. The guarded pointer covers a tap that finds the controller
  // gone.
  _addCustomer = new PrimaryButton(QStringLiteral("Add"), [controller] {
    if (controller) runDetached(controller->_createCustomer(), QStringLiteral("adding the customer read from a receipt"));
  });
  _addCustomer->setSemanticsIdentifier(QStringLiteral("sale_scan_review_add_customer"));
  _addCustomer->setLeadingIcon(AppIcon::personAdd);
  _addCustomer->setColor(QColor(Qt::transparent));
  _addCustomer->setTextColor(ColorsConfig::dynamicPrimary());
  _addCustomer->setElevation(0);
  _addCustomer->setFontSize(12);
  _addCustomer->setButtonHeight(28);
  note->addWidget(_addCustomer, 0, Qt::AlignLeft);
  rows->addWidget(_scannedNote);

  _reference = new EditInPlaceDialogField({});
  _reference->setObjectName(QStringLiteral("sale_scan_review_reference"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Reference"), _reference, muted, labelWidth));

  auto* card = new SectionCard(box, scanCardOptions(_controller->recordLabel() + QStringLiteral(" Details")));
  card->setObjectName(QStringLiteral("sale_scan_review_details"));
  return card;
}

void SaleScanReviewScreen::_refreshDetails() {
  const SaleScanReviewController& c = *_controller;
  const QString customerLabel = c._customerLabel();
  // Only when what the rows show changed: new params lay the card out and paint it again.
  const QChar gap(0x1f);
  // One text stands for everything the card shows. The gap character keeps neighbours apart:
  // without it "ab" + "c" and "a" + "bc" would look the same. The id is included because two
  // customers can share a label. The last two digits are the flags, so "10" means submitting and
  // not creating a customer. A value newly shown by the params below must be added here too, or a
  // change to it alone would not reach the card.
  const QString shown = c.paymentMethod() + gap + customerLabel + gap + (c.customer() ? c.customer()->id.toText() : QString()) +
                        gap + c.scannedCustomerName().value_or(QString()) + gap + c.reference() + gap +
                        QString::number(int(c.submitting())) + QString::number(int(c.creatingCustomer()));
  // The text holds its gaps and two digits even when every value is blank, so it never equals the
  // initial empty `_detailsShown` and the first call always fills the fields.
  if (shown == _detailsShown) return;
  _detailsShown = shown;
  QPointer<SaleScanReviewController> controller = _controller;
  const bool enabled = !c.submitting();

  EditInPlaceSearchPickerFieldParams<QString> method;
  method.valueText = c.paymentMethod();
  method.title = QStringLiteral("Select Payment Method");
  method.placeholder = QStringLiteral("Payment method is required");
  // Trimmed, so a method made only of spaces is marked as an error just like an empty one.
  method.isError = c.paymentMethod().trimmed().isEmpty();
  method.search = [](QString query) { return salePaymentMethodSearch(std::move(query)); };
  method.labelOf = [](const QString& text) { return text; };
  method.selected = c.paymentMethod();
  method.enabled = enabled;
  method.onSave = [controller](QString picked) {
    // `picked` is copied into the change because it runs after `onSave` has returned.
    saleReviewLater(controller, [picked](SaleScanReviewController& s) { s.setPaymentMethod(picked); });
    return saleReviewDone();
  };
  _paymentMethod->setParams(std::move(method));

  EditInPlaceSearchPickerFieldParams<Customer> customer;
  customer.valueText = customerLabel;
  customer.title = QStringLiteral("Select Customer");
  customer.placeholder = QStringLiteral("Walk-in");
  customer.search = [controller](QString query) { return saleCustomerSearch(controller, std::move(query)); };
  customer.labelOf = [](const Customer& option) { return saleCustomerName(option); };
  customer.subLabelOf = [](const Customer& option) { return saleCustomerContact(option); };
  customer.selected = c.customer();
  customer.enabled = enabled;
  customer.onSave = [controller](Customer picked) {
    saleReviewLater(controller, [picked](SaleScanReviewController& s) { s.selectCustomer(picked); });
    return saleReviewDone();
  };
  _customer->setParams(std::move(customer));

  // A missing and an empty scanned name both hide the note, so it does no harm that the text
  // compared above cannot tell them apart. Choosing a customer hides it at the next refresh.
  _scannedNote->setVisible(!c.customer() && c.scannedCustomerName() && !c.scannedCustomerName()->isEmpty());
  // Off while a customer is being created as well as while submitting, so that a further tap does
  // not start a second creation.
  _addCustomer->setEnabled(enabled && !c.creatingCustomer());
  _addCustomer->setLoading(c.creatingCustomer());

  EditInPlaceDialogFieldParams reference;
  reference.value = c.reference();
  reference.title = QStringLiteral("Edit Reference");
  reference.emptyDisplayText = QStringLiteral("From the document");
  reference.enabled = enabled;
  reference.onSave = [controller](QString text) {
    saleReviewLater(controller, [text](SaleScanReviewController& s) { s.setReference(text); });
    return saleReviewDone();
  };
  _reference->setParams(std::move(reference));
}

// ---- refreshing ----------------------------------------------------------------------------

void SaleScanReviewScreen::refreshCards() {
  // The two halves are refreshed separately: the details may be skipped as unchanged, while the
  // line items are passed on at every call, since the details' comparison knows nothing of the
  // lines.
  _refreshDetails();
  refreshLineItems(_controller->unmatchedText(), _controller->lineCountText());
}

}  // namespace tavoro
