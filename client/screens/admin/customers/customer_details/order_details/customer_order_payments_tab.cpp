#include "screens/admin/customers/customer_details/order_details/customer_order_payments_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/customers/customer_details/order_details/add_customer_order_payment_dialog.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "screens/admin/order_page/payment_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const QString kCustomerPaymentsEmpty = QStringLiteral("No payments recorded on this order yet.");

}  // namespace

// ---- tab --------------------------------------------------------------------------------------

CustomerOrderPaymentsTab::CustomerOrderPaymentsTab(CustomerOrderDetailsController* controller, QColor textColor,
                                                   QColor secondaryColor, QWidget* parent)
    : QWidget(parent), _controller(controller), _text(std::move(textColor)), _secondary(std::move(secondaryColor)) {
  setObjectName(QStringLiteral("customer_order_payments_tab"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("customer_order_payments_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 16, 0, 24);
  column->setSpacing(0);

  OrderBalanceCardNames names;
  names.card = QStringLiteral("customer_order_payments_balance_card");
  names.caption = QStringLiteral("customer_order_payments_caption");
  names.balance = QStringLiteral("customer_order_payments_balance");
  names.bar = QStringLiteral("customer_order_payments_bar");
  names.total = QStringLiteral("customer_order_payments_total");
  names.paid = QStringLiteral("customer_order_payments_paid");
  names.pill = QStringLiteral("customer_order_payments_status_pill");
  _balanceCard = std::make_unique<OrderBalanceCard>(names, _text, _secondary);

  auto* top = new QWidget();
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(16, 0, 16, 0);
  topColumn->setSpacing(12);
  topColumn->addWidget(_balanceCard->card());
  QPointer<CustomerOrderPaymentsTab> self{this};
  _addPaymentButton = new PrimaryButton(QStringLiteral("Add Payment"), [self] {
    if (self) self->startAddPayment();
  });
  _addPaymentButton->setSemanticsIdentifier(QStringLiteral("add_payment_button"));
  _addPaymentButton->setLeadingIcon(AppIcon::add);
  _addPaymentButton->setButtonWidth(AppButtonMetrics::fillWidth);
  _addPaymentButton->setButtonHeight(44);
  topColumn->addWidget(_addPaymentButton);
  column->addWidget(top);
  column->addSpacing(10);

  _cards = new PaymentCardListView(PaymentCardLook::customerOrder());
  connect(_cards, &PaymentCardListView::removeRequested, this, [this](int row) {
    if (_formOpen || row >= _cardPayments.size()) return;
    runDetached(_confirmDelete(_cardPayments.at(row)), QStringLiteral("removing a customer order payment"));
  });
  column->addWidget(_cards);
  _emptyText = makeLabel(kCustomerPaymentsEmpty, LabelStyle(14).centred().wrapped().coloured(_secondary), nullptr,
                         QStringLiteral("customer_order_payments_empty"));
  _emptyText->setContentsMargins(24, 32, 24, 32);
  column->addWidget(_emptyText);
  _errorHolder = new QWidget();
  _errorHolder->setObjectName(QStringLiteral("customer_order_payments_error"));
  auto* errorColumn = new QVBoxLayout(_errorHolder);
  errorColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_errorHolder);
  column->addStretch(1);
  kit::setSeeThroughContent(scroll, content);

  if (_controller) {
    connect(_controller, &CustomerOrderDetailsController::paymentsChanged, this, [this] {
      _paymentsDirty = true;
      scheduleRender();
    });
    for (auto signal : {&CustomerOrderDetailsController::orderChanged, &CustomerOrderDetailsController::isAddingPaymentChanged,
                        &CustomerOrderDetailsController::deletingPaymentIdsChanged})
      connect(_controller, signal, this, &CustomerOrderPaymentsTab::scheduleRender);
  }
  kit::onThemeChange(this, [this] { scheduleRender(); });
  render();
}

void CustomerOrderPaymentsTab::setTextColors(QColor textColor, QColor secondaryColor) {
  _text = std::move(textColor);
  _secondary = std::move(secondaryColor);
  scheduleRender();
}

void CustomerOrderPaymentsTab::scheduleRender() {
  if (_renderQueued) return;
  _renderQueued = true;
  QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
}

void CustomerOrderPaymentsTab::render() {
  _renderQueued = false;
  const CustomerOrderDetailsController* c = _controller.data();
  const std::optional<Order> order = c ? c->order() : std::nullopt;
  const double total = order ? order->total.value_or(0) : 0;
  const double received = order ? order->paymentReceived.value_or(0) : 0;
  const double due = c ? c->balanceDue() : 0;
  _balanceCard->show(total, received, due);
  setLabelColor(_emptyText, _secondary);

  _addPaymentButton->setVisible(c && c->canAddPayment());
  _addPaymentButton->setEnabled(c && !c->isAddingPayment());

  const QList<OrderPayment> payments = c ? c->payments() : QList<OrderPayment>{};
  // The cards are made again only for a new list, so the current card survives other changes.
  if (_paymentsDirty) {
    _paymentsDirty = false;
    _cardPayments = payments;
    QList<PaymentCard> cards;
    for (const OrderPayment& payment : payments) cards << paymentCardOf(payment);
    _cards->cardModel()->setCards(std::move(cards));
  }
  _cards->cardModel()->setRemoving(c ? c->deletingPaymentIds() : QSet<QString>{});
  _cards->viewport()->update();
  _cards->setVisible(!payments.isEmpty());
  // A failed load shows its error with "Retry" until a load succeeds, never "no payments".
  const std::optional<QString> error = c && payments.isEmpty() ? c->paymentsError() : std::nullopt;
  _emptyText->setVisible(payments.isEmpty() && !error);
  if (_errorBlock && (!error || *error != _errorShown)) {
    delete _errorBlock;
    _errorShown.clear();
  }
  if (error && !_errorBlock) {
    QPointer<CustomerOrderPaymentsTab> self{this};
    _errorBlock = detailsErrorState(*error, _secondary, [self] {
      if (self && self->_controller)
        runDetached(self->_controller->fetchPayments(), QStringLiteral("loading the customer order's payments again"));
    });
    _errorHolder->layout()->addWidget(_errorBlock);
    _errorShown = *error;
  }
  _errorHolder->setVisible(error.has_value());
}

void CustomerOrderPaymentsTab::startAddPayment() {
  if (_formOpen || !_controller || !_controller->canAddPayment() || _controller->isAddingPayment()) return;
  runDetached(_addPayment(), QStringLiteral("opening the add payment form"));
}

QCoro::Task<void> CustomerOrderPaymentsTab::_addPayment() {
  QPointer<CustomerOrderPaymentsTab> self{this};
  QPointer<CustomerOrderDetailsController> controller = _controller;
  if (!controller || _formOpen) co_return;
  _formOpen = true;
  try {
    co_await AddCustomerOrderPaymentDialog::show(this, controller.data());
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (self) _formOpen = false;
}

QCoro::Task<void> CustomerOrderPaymentsTab::_confirmDelete(OrderPayment payment) {
  QPointer<CustomerOrderPaymentsTab> self{this};
  if (!_controller || _formOpen) co_return;
  _formOpen = true;
  const QString message = FormatHelper::currency(payment.amount) + QStringLiteral(" taken by ") +
                          paymentCardMethodText(payment.paymentMethod) +
                          QStringLiteral(" will be removed and the order's balance recalculated.");
  std::optional<bool> confirmed;
  try {
    confirmed = co_await showWarningDialog(this, QStringLiteral("Remove payment?"), message);
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (!self) co_return;
  _formOpen = false;
  QPointer<CustomerOrderDetailsController> controller = _controller;
  if (confirmed != std::optional<bool>(true) || !controller) co_return;
  // Another payment can be removed while this one runs; its card shows a ring meanwhile.
  co_await controller->deletePayment(payment.id);
}

}  // namespace tavoro
