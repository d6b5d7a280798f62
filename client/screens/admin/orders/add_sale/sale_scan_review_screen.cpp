#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "screens/admin/orders/add_sale/sale_scan_review_grid.h"
#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "screens/admin/document_scan/scan_review_page.h"
#include "screens/admin/document_scan/scan_review_parts.h"
#include "screens/admin/document_scan/scan_step_kit.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>


namespace tavoro {

namespace {

QCoro::Task<void> saleReviewDone() { co_return; }

QCoro::Task<QList<QString>> salePaymentMethodSearch(QString query) {
  co_return SaleScanReviewController::_searchPaymentMethods(query);
}

QCoro::Task<QList<Customer>> saleCustomerSearch(QPointer<SaleScanReviewController> controller, QString query) {
  if (!controller) co_return QList<Customer>();
  co_return co_await controller->searchCustomers(std::move(query));
}

QString saleCustomerName(const Customer& customer) {
  const QString name = customer.name.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Unnamed customer") : name;
}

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
  QTimer::singleShot(0, controller, [controller, change] {
    if (controller && !controller->submitting()) change(*controller);
  });
}

}  // namespace

SaleScanReviewScreen::SaleScanReviewScreen(ScannedDocument document, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sale_scan_review_screen"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);
  _controller = new SaleScanReviewController(std::move(document), this);

  QPointer<SaleScanReviewController> controller = _controller;
  AppBar* bar = makeScanAppBar(
      QStringLiteral("sale_scan_review_back"), [controller] {
        if (controller) controller->leave();
      },
      QStringLiteral("Verify Items"), QStringLiteral("Check what was read before recording the ") + _controller->recordWord(),
      QStringLiteral("sale_scan_review_app_bar"));
  QScrollArea* scroll =
      makeScanCardsScroll(QStringLiteral("sale_scan_review_scroll"), {_detailsCard(), _itemsCard(), _resultCard()});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar());

  connect(_controller, &SaleScanReviewController::changed, this, &SaleScanReviewScreen::refresh);
  followScanReview(this, _controller);  // the counter settings are read after the first frame
  _placeRecordButton();
  refresh();
}

SaleScanReviewScreen::~SaleScanReviewScreen() = default;

QCoro::Task<bool> SaleScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await pushScanReviewPage(context, new SaleScanReviewScreen(std::move(document)));
}

bool SaleScanReviewScreen::isDesktop() const { return _itemsHost && _itemsHost->isDesktop(); }

void SaleScanReviewScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeRecordButton();
}

void SaleScanReviewScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeRecordButton();
}

void SaleScanReviewScreen::_runSubmit() {
  if (!_controller || _controller->submitting()) return;
  runDetached(_controller->_submit(), QStringLiteral("recording a sale read from a receipt"));
}

// ---- the bottom bar ------------------------------------------------------------------------

QWidget* SaleScanReviewScreen::_bottomBar() {
  _record = new PrimaryButton(QStringLiteral("Record ") + _controller->recordLabel(), [this] { _runSubmit(); });
  kit::setDefaultAction(_record);
  _record->setSemanticsIdentifier(QStringLiteral("sale_scan_review_record"));
  _record->setLeadingIcon(AppIcon::money);
  _record->setButtonHeight(40);
  _record->setTextColor(QColor(Qt::white));
  _recordBar = std::make_unique<ScanSubmitBar>(_record);
  QWidget* bar = _recordBar->bar();
  bar->setObjectName(QStringLiteral("sale_scan_review_bottom_bar"));
  return bar;
}

void SaleScanReviewScreen::_placeRecordButton() { _recordBar->place(this); }

// ---- the cards -----------------------------------------------------------------------------

QWidget* SaleScanReviewScreen::_detailsCard() {
  auto* box = new QWidget();
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 8);
  rows->setSpacing(0);
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  QPointer<SaleScanReviewController> controller = _controller;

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
  note->setContentsMargins(16 + labelWidth, 0, 16, 6);
  note->setSpacing(2);
  note->addWidget(makeLabel(QStringLiteral("Read from the document — pick this customer or add them."),
                            LabelStyle(12).wrapped().coloured(muted), _scannedNote));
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
  const QString shown = c.paymentMethod() + gap + customerLabel + gap + (c.customer() ? c.customer()->id.toText() : QString()) +
                        gap + c.scannedCustomerName().value_or(QString()) + gap + c.reference() + gap +
                        QString::number(int(c.submitting())) + QString::number(int(c.creatingCustomer()));
  if (shown == _detailsShown) return;
  _detailsShown = shown;
  QPointer<SaleScanReviewController> controller = _controller;
  const bool enabled = !c.submitting();

  EditInPlaceSearchPickerFieldParams<QString> method;
  method.valueText = c.paymentMethod();
  method.title = QStringLiteral("Select Payment Method");
  method.placeholder = QStringLiteral("Payment method is required");
  method.isError = c.paymentMethod().trimmed().isEmpty();
  method.search = [](QString query) { return salePaymentMethodSearch(std::move(query)); };
  method.labelOf = [](const QString& text) { return text; };
  method.selected = c.paymentMethod();
  method.enabled = enabled;
  method.onSave = [controller](QString picked) {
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

  _scannedNote->setVisible(!c.customer() && c.scannedCustomerName() && !c.scannedCustomerName()->isEmpty());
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

QWidget* SaleScanReviewScreen::_itemsCard() {
  const ScanItemsCard items = makeScanItemsCard(
      QStringLiteral("sale_scan_review"), [this] { return _phoneItems(); }, [this] { return _desktopItems(); },
      QStringLiteral("sale_scan_review_unmatched"), LabelStyle(12).coloured(kit::destructiveRed));
  _itemsHost = items.host;
  connect(_itemsHost, &ResponsiveHost::modeChanged, this, [this] { refresh(); });
  _grandTotal = items.totals.total;
  _unmatched = items.totals.note;
  return items.card;
}

QWidget* SaleScanReviewScreen::_phoneItems() {
  _rows = new SaleScanReviewRowList();
  QPointer<SaleScanReviewController> controller = _controller;
  ScanPhoneItemActions actions;
  actions.canEdit = [controller] { return controller && !controller->submitting(); };
  actions.open = [controller](ScannedDocumentLine line) {
    runDetached(controller->_editLine(std::move(line)), QStringLiteral("editing a sale line"));
  };
  actions.remove = [controller](ScannedDocumentLine line) { controller->_removeItem(line); };
  actions.add = [controller] { runDetached(controller->_addItemViaSheet(), QStringLiteral("adding a sale line")); };
  const ScanPhoneItems items =
      makeScanPhoneItems(QStringLiteral("sale_scan_review"), _rows,
                         QStringLiteral("Nothing left on this ") + _controller->recordWord() + QLatin1Char('.'), actions);
  _emptyRows = items.empty;
  _addRow = items.addRow;
  return items.box;
}

QWidget* SaleScanReviewScreen::_desktopItems() {
  _grid = new SaleScanReviewGrid(_controller);
  return _grid;
}

QWidget* SaleScanReviewScreen::_resultCard() {
  const ScanResultCard result = makeScanResultCard(_controller->document(), QStringLiteral("sale_scan_review"), false);
  _lineCount = result.lineCount;
  return result.card;
}

// ---- refreshing ----------------------------------------------------------------------------

void SaleScanReviewScreen::_refreshItems() {
  const SaleScanReviewController& c = *_controller;
  if (isDesktop()) {
    if (_grid) _grid->refresh();
  } else if (_rows) {
    _rows->rowModel()->setLines(c.lines());
    _rows->fitAllRows();
    _rows->setVisible(!c.lines().empty());
    _rows->setInteractive(!c.submitting());
    _emptyRows->setVisible(c.lines().empty());
    _addRow->setEnabled(!c.submitting());
  }
  _grandTotal->setText(FormatHelper::currency(c._grandTotalValue()));
  const QString unmatched = c.unmatchedText();
  _unmatched->setText(unmatched);
  _unmatched->setVisible(!unmatched.isEmpty());
  _lineCount->setText(c.lineCountText());
}

void SaleScanReviewScreen::refresh() {
  if (!_controller) return;
  _refreshDetails();
  _refreshItems();
  const bool submitting = _controller->submitting();
  _record->setLoading(submitting);
  _record->setOnPressed(submitting ? std::function<void()>() : std::function<void()>([this] { _runSubmit(); }));
}

}  // namespace tavoro
