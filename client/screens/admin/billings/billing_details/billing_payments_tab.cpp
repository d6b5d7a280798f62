#include "screens/admin/billings/billing_details/billing_payments_tab.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/billings/billing_details/add_billing_payment_dialog.h"
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/order_page/payment_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

namespace {

const QString kBillingPaymentsEmpty = QStringLiteral("No payments applied to this invoice yet.");
const QString kBillingNoValue = QStringLiteral("\u2014");

std::optional<QString> billingTrimmed(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QList<AppDataTableColumn<BillingAllocation>> billingPaymentColumns(
    std::function<QList<DatatableRowAction>(const BillingAllocation&)> actions) {
  QList<AppDataTableColumn<BillingAllocation>> columns;
  AppDataTableColumn<BillingAllocation> date;
  date.label = QStringLiteral("Date");
  date.cellBuilder = [](const BillingAllocation& p) { return DatatableCell::text(paymentCardDateText(p.paidAt)); };
  date.width = 180;
  columns << date;
  AppDataTableColumn<BillingAllocation> method;
  method.label = QStringLiteral("Method");
  method.cellBuilder = [](const BillingAllocation& p) {
    return DatatableCell::twoLine(billingTrimmed(p.paymentMethod).value_or(kBillingNoValue),
                                  billingTrimmed(p.referenceNumber));
  };
  method.width = 170;
  columns << method;
  AppDataTableColumn<BillingAllocation> notes;
  notes.label = QStringLiteral("Notes");
  notes.cellBuilder = [](const BillingAllocation& p) {
    return DatatableCell::text(billingTrimmed(p.notes).value_or(kBillingNoValue));
  };
  notes.width = 240;
  columns << notes;
  AppDataTableColumn<BillingAllocation> amount;
  amount.label = QStringLiteral("Amount");
  amount.cellBuilder = [](const BillingAllocation& p) {
    return DatatableCell::text(FormatHelper::currency(p.amount), 700, true);
  };
  amount.numeric = true;
  amount.alignRight = true;
  amount.width = 140;
  columns << amount;
  AppDataTableColumn<BillingAllocation> menu;
  menu.cellBuilder = [actions](const BillingAllocation& p) { return DatatableCell::rowActions(actions(p)); };
  menu.alignRight = true;
  menu.width = 56;
  columns << menu;
  return columns;
}

PrimaryButton* billingAddPaymentButton(const QString& name, bool toolbar, std::function<void()> onPressed) {
  auto* button = new PrimaryButton(QStringLiteral("Add Payment"), std::move(onPressed));
  button->setObjectName(name);
  button->setLeadingIcon(AppIcon::add);
  button->setButtonWidth(toolbar ? 170.0 : AppButtonMetrics::fillWidth);
  button->setButtonHeight(toolbar ? 40 : 44);
  return button;
}

}  // namespace

BillingPaymentsTab::BillingPaymentsTab(BillingDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("billing_payments_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildPayments(); }, [this] { return _paymentsTable(); }, this);
  column->addWidget(_host);
  if (_controller) {
    connect(_controller, &BillingDetailsController::paymentsChanged, this, [this] {
      _paymentsDirty = true;
      _scheduleRender();
    });
    for (auto signal : {&BillingDetailsController::invoiceChanged, &BillingDetailsController::paymentsLoadingChanged,
                        &BillingDetailsController::addingPaymentChanged, &BillingDetailsController::removingChanged})
      connect(_controller, signal, this, &BillingPaymentsTab::_scheduleRender);
  }
  kit::onThemeChange(this, [this] { _scheduleRender(); });
  _scheduleRender();
}

AppDataTable* BillingPaymentsTab::paymentsTable() const { return _table; }
PrimaryButton* BillingPaymentsTab::toolbarAddPaymentButton() const { return _toolbarAddPayment; }
PaymentCardListView* BillingPaymentsTab::cardList() const { return _cards; }
PrimaryButton* BillingPaymentsTab::addPaymentButton() const { return _addPaymentButton; }
QLabel* BillingPaymentsTab::emptyText() const { return _emptyText; }

QWidget* BillingPaymentsTab::_paymentsTable() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("billing_payments_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("billing_payments_table"));
  _table->setTitle(QStringLiteral("Payments"));
  column->addWidget(_table, 1);
  _scheduleRender();
  return box;
}

QWidget* BillingPaymentsTab::_buildPayments() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("billing_payments_phone"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 16, 0, 24);
  column->setSpacing(10);
  auto* buttonRow = new QWidget();
  auto* buttonColumn = new QVBoxLayout(buttonRow);
  buttonColumn->setContentsMargins(16, 0, 16, 0);
  QPointer<BillingPaymentsTab> self{this};
  _addPaymentButton = billingAddPaymentButton(QStringLiteral("billing_add_payment_button"), false, [self] {
    if (self) self->_startAddPayment();
  });
  _addPaymentButton->setSemanticsIdentifier(QStringLiteral("add_payment_button"));
  buttonColumn->addWidget(_addPaymentButton);
  column->addWidget(buttonRow);
  _cards = new PaymentCardListView(PaymentCardLook::invoice());
  connect(_cards, &PaymentCardListView::removeRequested, this, [this](int row) {
    if (row < _cardPayments.size()) _startRemove(_cardPayments.at(row));
  });
  column->addWidget(_cards);
  _emptyText = makeLabel(kBillingPaymentsEmpty, LabelStyle(14).centred().wrapped().coloured(
                                                    ColorsConfig::dynamicTextSecondary()),
                         nullptr, QStringLiteral("billing_payments_empty"));
  _emptyText->setContentsMargins(24, 32, 24, 32);
  column->addWidget(_emptyText);
  column->addStretch(1);
  _contentColumn = column;
  kit::setSeeThroughContent(scroll, content);
  _scheduleRender();
  return scroll;
}

void BillingPaymentsTab::_scheduleRender() {
  if (_renderQueued) return;
  _renderQueued = true;
  QMetaObject::invokeMethod(this, [this] { _render(); }, Qt::QueuedConnection);
}

void BillingPaymentsTab::_render() {
  _renderQueued = false;
  if (!_controller) return;
  _renderTable();
  _renderCards();
}

void BillingPaymentsTab::_renderTable() {
  if (!_table) return;
  const QList<BillingAllocation>& payments = _controller->payments();
  QPointer<BillingPaymentsTab> self{this};
  AppDataTableProps<BillingAllocation> props;
  props.columns = billingPaymentColumns([self](const BillingAllocation& payment) {
    auto held = std::make_shared<const BillingAllocation>(payment);
    DatatableRowAction remove{QStringLiteral("Remove"), [self, held] {
                                if (self) self->_startRemove(*held);
                              }};
    remove.tone = DatatableRowActionTone::danger;
    return QList<DatatableRowAction>{remove};
  });
  // A failed read shows its message and "Retry" in place of the rows until a read succeeds.
  const std::optional<QString>& failure = _controller->paymentsError();
  if (!failure) props.rows = payments;
  props.isLoading = _controller->isPaymentsLoading() && (payments.isEmpty() || failure);
  props.emptyText = kBillingPaymentsEmpty;
  props.errorMessage = failure;
  props.onRetry = [self] {
    if (self) self->_retryPayments();
  };
  // Every payment on one page, oldest first; there is nothing to search or page through, so the
  // search box and the footer are not offered.
  props.showSearch = false;
  props.showFooter = false;
  const qint64 count = payments.size();
  props.pagination.total = count;
  props.pagination.page = 1;
  props.pagination.lastPage = 1;
  props.pagination.limit = count > 0 ? count : 25;
  props.paginationPayload.keyword = QString();
  props.paginationPayload.page = 1;
  props.paginationPayload.limit = props.pagination.limit;
  props.paginationPayload.sortBy = QStringLiteral("created_at");
  props.paginationPayload.orderBy = QStringLiteral("ASC");
  // The toolbar drops (and deletes) a button that is not offered; it is made again when it is.
  if (_controller->canAddPayment()) {
    if (!_toolbarAddPayment)
      _toolbarAddPayment = billingAddPaymentButton(QStringLiteral("billing_add_payment_toolbar_button"), true, [self] {
        if (self) self->_startAddPayment();
      });
    _toolbarAddPayment->setEnabled(!_controller->isAddingPayment());
    props.toolbarActions << _toolbarAddPayment.data();
  } else {
    _toolbarAddPayment = nullptr;
  }
  _table->build(props);
}

void BillingPaymentsTab::_renderCards() {
  if (!_cards) return;
  const QList<BillingAllocation>& payments = _controller->payments();
  _addPaymentButton->setVisible(_controller->canAddPayment());
  _addPaymentButton->setEnabled(!_controller->isAddingPayment());
  // The cards are made again only for a new list, so the current card survives other changes.
  if (_paymentsDirty || _cards->cardModel()->rowCount() != payments.size()) {
    _paymentsDirty = false;
    _cardPayments = payments;
    QList<PaymentCard> cards;
    for (const BillingAllocation& payment : payments)
      cards << PaymentCard{payment.id.toText(), payment.methodLabel(), paymentCardDateText(payment.paidAt), QString(),
                           FormatHelper::currency(payment.amount)};
    _cards->cardModel()->setCards(std::move(cards));
  }
  _cards->cardModel()->setRemoving(_controller->removing());
  // A failed read: its message with "Retry" in place of the cards, never "no payments".
  const std::optional<QString>& failure = _controller->paymentsError();
  const bool showFailure = failure && !_controller->isPaymentsLoading();
  if (showFailure && (!_errorState || _errorText != *failure)) {
    if (_errorState) _errorState->deleteLater();
    QPointer<BillingPaymentsTab> self{this};
    _errorState = detailsErrorState(*failure, ColorsConfig::dynamicTextSecondary(), [self] {
      if (self) self->_retryPayments();
    });
    _errorState->setObjectName(QStringLiteral("billing_payments_error"));
    _errorText = *failure;
    _contentColumn->insertWidget(_contentColumn->indexOf(_emptyText), _errorState);
  } else if (!showFailure && _errorState) {
    _errorState->deleteLater();
    _errorState = nullptr;
    _errorText.clear();
  }
  _cards->setVisible(!payments.isEmpty() && !failure);
  setLabelColor(_emptyText, ColorsConfig::dynamicTextSecondary());
  // Nothing is said of an empty list while its first load runs, nor after a failed one.
  _emptyText->setVisible(payments.isEmpty() && !failure && !_controller->isPaymentsLoading());
}

void BillingPaymentsTab::_retryPayments() {
  if (_controller) runDetached(_controller->retryPayments(), QStringLiteral("loading an invoice's payments again"));
}

void BillingPaymentsTab::_startAddPayment() {
  if (_formOpen || !_controller || !_controller->canAddPayment() || _controller->isAddingPayment()) return;
  runDetached(_addPayment(), QStringLiteral("opening the add payment form"));
}

void BillingPaymentsTab::_startRemove(const BillingAllocation& payment) {
  if (_formOpen) return;
  runDetached(_removePayment(payment), QStringLiteral("removing an invoice payment"));
}

QCoro::Task<void> BillingPaymentsTab::_addPayment() {
  QPointer<BillingPaymentsTab> self{this};
  QPointer<BillingDetailsController> controller = _controller;
  if (!controller || _formOpen) co_return;
  _formOpen = true;
  try {
    co_await AddBillingPaymentDialog::show(this, controller.data());
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (self) _formOpen = false;
}

QCoro::Task<void> BillingPaymentsTab::_removePayment(BillingAllocation payment) {
  QPointer<BillingPaymentsTab> self{this};
  if (!_controller || _formOpen) co_return;
  _formOpen = true;
  std::optional<bool> confirmed;
  try {
    confirmed = co_await showWarningDialog(
        this, QStringLiteral("Remove payment?"),
        FormatHelper::currency(payment.amount) + QStringLiteral(" will no longer be applied to this invoice."));
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (!self) co_return;
  _formOpen = false;
  QPointer<BillingDetailsController> controller = _controller;
  if (confirmed != std::optional<bool>(true) || !controller) co_return;
  // Another payment can be removed while this one runs; a second removal of this one is refused
  // by the controller.
  co_await controller->removePayment(payment.id);
}

}  // namespace tavoro
