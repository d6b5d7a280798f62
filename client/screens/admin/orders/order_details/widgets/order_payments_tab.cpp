#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"

#include "screens/admin/orders/order_details/widgets/add_order_payment_dialog.h"
#include "screens/admin/orders/order_details/widgets/apply_order_discount_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/widgets/order_payment_details.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const QString kPaymentsTabEmpty = QStringLiteral("No payments recorded on this order yet.");
const QString kPaymentsTabNoValue = QStringLiteral("\u2014");
constexpr int kPaymentsTabToolbarButtonWidth = 170;

QString paymentsTabTextOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? kPaymentsTabNoValue : trimmed;
}

QList<AppDataTableColumn<OrderPayment>> paymentsTabColumns() {
  QList<AppDataTableColumn<OrderPayment>> columns;
  AppDataTableColumn<OrderPayment> date;
  date.label = QStringLiteral("Date");
  date.cellBuilder = [](const OrderPayment& p) { return DatatableCell::text(paymentCardDateText(p.paidAt)); };
  date.width = 180;
  columns << date;
  AppDataTableColumn<OrderPayment> method;
  method.label = QStringLiteral("Method");
  method.cellBuilder = [](const OrderPayment& p) {
    const QString reference = p.referenceNumber.value_or(QString()).trimmed();
    return DatatableCell::twoLine(paymentCardMethodText(p.paymentMethod),
                                  reference.isEmpty() ? std::nullopt : std::optional<QString>(reference), 1, 1, false, 600);
  };
  method.width = 160;
  columns << method;
  AppDataTableColumn<OrderPayment> recordedBy;
  recordedBy.label = QStringLiteral("Recorded By");
  recordedBy.cellBuilder = [](const OrderPayment& p) { return DatatableCell::text(paymentsTabTextOrDash(p.createdBy)); };
  recordedBy.width = 180;
  columns << recordedBy;
  AppDataTableColumn<OrderPayment> notes;
  notes.label = QStringLiteral("Notes");
  notes.cellBuilder = [](const OrderPayment& p) { return DatatableCell::text(paymentsTabTextOrDash(p.notes)); };
  notes.width = 220;
  columns << notes;
  AppDataTableColumn<OrderPayment> amount;
  amount.label = QStringLiteral("Amount");
  amount.cellBuilder = [](const OrderPayment& p) { return DatatableCell::text(FormatHelper::currency(p.amount), 600, true); };
  amount.alignRight = true;
  amount.width = 140;
  columns << amount;
  return columns;
}

// A small label over a bold value, in a column of the "Balance" card.
QWidget* paymentsTabFigure(const QString& label, int valuePixels, const QString& name, QPointer<QLabel>& value,
                       const QColor& secondary) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(makeLabel(label, LabelStyle(12, QFont::Medium).coloured(secondary)));
  value = makeLabel(QString(), LabelStyle(valuePixels, QFont::Bold), nullptr, name);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(value);
  return box;
}

// A button of the tab: its objectName, label, icon, and either the toolbar's 170 px or the full row.
template <typename Button>
Button* paymentsTabButton(const QString& name, const QString& label, AppIcon icon, bool toolbar, std::function<void()> onPressed) {
  auto* button = new Button(label, std::move(onPressed));
  button->setObjectName(name);
  button->setLeadingIcon(icon);
  button->setButtonWidth(toolbar ? double(kPaymentsTabToolbarButtonWidth) : AppButtonMetrics::fillWidth);
  if (toolbar) {
    button->setButtonHeight(40);
    button->setBorderRadius(14);
  }
  return button;
}

void paymentsTabBusy(AppButtonBase* button, bool busy) {
  if (!button) return;
  button->setLoading(busy);
  button->setEnabled(!busy);
}

}  // namespace

// ---- tab ----------------------------------------------------------------------------------------


OrderPaymentsTab::OrderPaymentsTab(OrderDetailsController* controller, QColor textColor, QColor secondaryColor,
                                   QWidget* parent)
    : QWidget(parent), _controller(controller), _text(std::move(textColor)), _secondary(std::move(secondaryColor)) {
  setObjectName(QStringLiteral("order_payments_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return buildCompact(); }, [this] { return buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) {
    connect(_controller, &OrderDetailsController::orderChanged, this, &OrderPaymentsTab::scheduleRender);
    connect(_controller, &OrderDetailsController::paymentsChanged, this, &OrderPaymentsTab::scheduleRender);
    connect(_controller, &OrderDetailsController::busyChanged, this, &OrderPaymentsTab::scheduleRender);
  }
  kit::onThemeChange(this, [this] { scheduleRender(); });
  scheduleRender();
}

void OrderPaymentsTab::setTextColors(QColor textColor, QColor secondaryColor) {
  _text = std::move(textColor);
  _secondary = std::move(secondaryColor);
  scheduleRender();
}

QWidget* OrderPaymentsTab::buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("order_payments_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  auto* figures = new QWidget();
  auto* row = new QHBoxLayout(figures);
  row->setContentsMargins(16, 14, 16, 16);
  row->setSpacing(16);
  row->addWidget(paymentsTabFigure(QStringLiteral("Order Total"), 18, QStringLiteral("order_payments_total"),
                               _desktopSummary.total, _secondary), 1);
  row->addWidget(paymentsTabFigure(QStringLiteral("Paid"), 18, QStringLiteral("order_payments_paid"), _desktopSummary.paid,
                               _secondary), 1);
  row->addWidget(paymentsTabFigure(QStringLiteral("Balance Due"), 18, QStringLiteral("order_payments_balance_due"),
                               _desktopSummary.balance, _secondary), 1);
  SectionCardOptions card;
  card.title = QStringLiteral("Balance");
  card.titleColor = _text;
  _desktopSummary.card = new SectionCard(figures, card);
  _desktopSummary.card->setObjectName(QStringLiteral("order_payments_balance_card"));
  column->addWidget(_desktopSummary.card);

  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("order_payments_table"));
  _table->setTitle(QStringLiteral("Payments"));
  _table->header()->setAccessibleName(QStringLiteral("Payment columns"));
  column->addWidget(_table, 1);
  scheduleRender();
  return box;
}

QWidget* OrderPaymentsTab::buildCompact() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("order_payments_compact"));
  scroll->setAccessibleName(QStringLiteral("Payments"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 16, 0, 24);
  column->setSpacing(0);

  OrderBalanceCardNames names;
  names.card = QStringLiteral("order_payments_balance_card");
  names.caption = QStringLiteral("order_payments_balance_label");
  names.balance = QStringLiteral("order_payments_balance_due");
  names.bar = QStringLiteral("order_payments_progress");
  names.total = QStringLiteral("order_payments_total");
  names.paid = QStringLiteral("order_payments_paid");
  names.pill = QStringLiteral("order_payments_status_pill");
  _compactBalance = std::make_unique<OrderBalanceCard>(names, _text, _secondary);

  auto* top = new QWidget();
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(16, 0, 16, 0);
  topColumn->setSpacing(12);
  topColumn->addWidget(_compactBalance->card());
  QPointer<OrderPaymentsTab> self{this};
  _addPaymentButton = paymentsTabButton<PrimaryButton>(QStringLiteral("add_payment_button"), QStringLiteral("Add Payment"),
                                                AppIcon::add, false, [self] {
                                                  if (self) self->startAddPayment();
                                                });
  topColumn->addWidget(_addPaymentButton);
  _discountButton = paymentsTabButton<OutlineButton>(QStringLiteral("order_discount_button"), QStringLiteral("Add Discount"),
                                             AppIcon::localOffer, false, [self] {
                                               if (self) self->startDiscount();
                                             });
  topColumn->addWidget(_discountButton);
  column->addWidget(top);
  column->addSpacing(10);

  _cards = new PaymentCardListView(PaymentCardLook::storeOrder());
  connect(_cards, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.row() >= 0 && index.row() < _cardPayments.size()) openFromTap(_cardPayments.at(index.row()));
  });
  column->addWidget(_cards);
  _emptyText = makeLabel(kPaymentsTabEmpty, LabelStyle(14).centred().wrapped().coloured(_secondary), nullptr,
                         QStringLiteral("order_payments_empty"));
  _emptyText->setContentsMargins(24, 32, 24, 32);
  column->addWidget(_emptyText);
  _errorHolder = new QWidget();
  _errorHolder->setObjectName(QStringLiteral("order_payments_error"));
  auto* errorColumn = new QVBoxLayout(_errorHolder);
  errorColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_errorHolder);
  auto* loading = new QWidget();
  loading->setObjectName(QStringLiteral("order_payments_loading"));
  auto* loadingRow = new QHBoxLayout(loading);
  loadingRow->setContentsMargins(0, 32, 0, 32);
  loadingRow->addWidget(new QuickViewSpinner(), 0, Qt::AlignCenter);
  _loading = loading;
  column->addWidget(loading);
  column->addStretch(1);
  kit::setSeeThroughContent(scroll, content);
  scheduleRender();
  return scroll;
}

void OrderPaymentsTab::scheduleRender() {
  if (_renderQueued) return;
  _renderQueued = true;
  QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
}

void OrderPaymentsTab::render() {
  _renderQueued = false;
  if (!_controller) return;
  if (_table) renderDesktop();
  if (_cards) renderCompact();
}

QString OrderPaymentsTab::discountLabel() const {
  const std::optional<Order>& order = _controller->order();
  return order && order->discount.value_or(0) > 0 ? QStringLiteral("Edit Discount") : QStringLiteral("Add Discount");
}

void OrderPaymentsTab::renderSummary() {
  const std::optional<Order>& order = _controller->order();
  const double total = order ? order->total.value_or(0) : 0;
  const double paid = order ? order->paymentReceived.value_or(0) : 0;
  const double due = _controller->balanceDue();
  if (_compactBalance) _compactBalance->show(total, paid, due);
  if (_desktopSummary.total) {
    _desktopSummary.total->setText(FormatHelper::currency(total));
    setLabelColor(_desktopSummary.total, _text);
  }
  if (_desktopSummary.paid) {
    _desktopSummary.paid->setText(FormatHelper::currency(paid));
    setLabelColor(_desktopSummary.paid, StatusPalette::foreground(StatusTone::success));
  }
  if (_desktopSummary.balance) {
    _desktopSummary.balance->setText(FormatHelper::currency(due));
    setLabelColor(_desktopSummary.balance, due > 0 ? StatusPalette::foreground(StatusTone::danger) : _text);
  }
}

void OrderPaymentsTab::renderDesktop() {
  renderSummary();
  const QList<OrderPayment>& payments = _controller->payments();
  QPointer<OrderPaymentsTab> self{this};
  AppDataTableProps<OrderPayment> props;
  props.columns = paymentsTabColumns();
  props.rows = payments;
  props.isLoading = _controller->isLoadingPayments() && payments.isEmpty();
  props.showSearch = false;
  props.showFooter = false;
  props.emptyText = kPaymentsTabEmpty;
  props.errorMessage = _controller->paymentsError();
  props.onRetry = [self] {
    if (self) self->retryPayments();
  };
  // One page of every payment, oldest first.
  const qint64 count = payments.size();
  props.pagination.total = count;
  props.pagination.page = 1;
  props.pagination.lastPage = 1;
  props.pagination.limit = count > 0 ? count : 25;
  props.paginationPayload.page = 1;
  props.paginationPayload.limit = props.pagination.limit;
  props.paginationPayload.sortBy = QStringLiteral("created_at");
  props.paginationPayload.orderBy = QStringLiteral("ASC");
  props.onRowTap = [self](const OrderPayment& payment) {
    if (self) self->openFromTap(payment);
  };

  // The discount first, then "Add Payment"; a button that is not offered is dropped from the
  // toolbar (which deletes it) and made again when it is.
  if (_controller->canDiscount()) {
    if (!_toolbarDiscount)
      _toolbarDiscount = paymentsTabButton<OutlineButton>(QStringLiteral("order_discount_toolbar_button"), discountLabel(),
                                                  AppIcon::localOffer, true, [self] {
                                                    if (self) self->startDiscount();
                                                  });
    _toolbarDiscount->setLabel(discountLabel());
    paymentsTabBusy(_toolbarDiscount, _controller->isApplyingDiscount());
    props.toolbarActions << _toolbarDiscount.data();
  } else {
    _toolbarDiscount = nullptr;
  }
  if (_controller->canAddPayment()) {
    if (!_toolbarAddPayment)
      _toolbarAddPayment = paymentsTabButton<PrimaryButton>(QStringLiteral("add_payment_toolbar_button"), QStringLiteral("Add Payment"),
                                                    AppIcon::add, true, [self] {
                                                      if (self) self->startAddPayment();
                                                    });
    paymentsTabBusy(_toolbarAddPayment, _controller->isAddingPayment());
    props.toolbarActions << _toolbarAddPayment.data();
  } else {
    _toolbarAddPayment = nullptr;
  }
  _table->build(props);
}

void OrderPaymentsTab::renderCompact() {
  renderSummary();
  _addPaymentButton->setVisible(_controller->canAddPayment());
  paymentsTabBusy(_addPaymentButton, _controller->isAddingPayment());
  _discountButton->setVisible(_controller->canDiscount());
  _discountButton->setLabel(discountLabel());
  paymentsTabBusy(_discountButton, _controller->isApplyingDiscount());

  const QList<OrderPayment>& payments = _controller->payments();
  const bool waiting = payments.isEmpty() && _controller->isLoadingPayments();
  // A failed load shows its error with "Retry" until a load succeeds, never "no payments".
  const std::optional<QString> error = payments.isEmpty() && !waiting ? _controller->paymentsError() : std::nullopt;
  _cardPayments = payments;
  QList<PaymentCard> cards;
  for (const OrderPayment& payment : payments) cards << paymentCardOf(payment);
  _cards->cardModel()->setCards(std::move(cards));
  _cards->setVisible(!payments.isEmpty());
  _emptyText->setVisible(payments.isEmpty() && !waiting && !error);
  _loading->setVisible(waiting);
  if (_errorBlock && (!error || *error != _errorShown)) {
    delete _errorBlock;
    _errorShown.clear();
  }
  if (error && !_errorBlock) {
    QPointer<OrderPaymentsTab> self{this};
    _errorBlock = detailsErrorState(*error, _secondary, [self] {
      if (self) self->retryPayments();
    });
    _errorHolder->layout()->addWidget(_errorBlock);
    _errorShown = *error;
  }
  _errorHolder->setVisible(error.has_value());
}

void OrderPaymentsTab::retryPayments() {
  if (!_controller || _controller->isLoadingPayments()) return;
  runDetached(_controller->reloadPayments(), QStringLiteral("loading the payments again"));
}

void OrderPaymentsTab::startAddPayment() {
  if (_formOpen || !_controller || !_controller->canAddPayment() || _controller->isAddingPayment()) return;
  runDetached(_addPayment(this), QStringLiteral("opening the add payment form"));
}

void OrderPaymentsTab::startDiscount() {
  if (_formOpen || !_controller || !_controller->canDiscount() || _controller->isApplyingDiscount()) return;
  runDetached(_applyDiscount(this), QStringLiteral("opening the discount form"));
}

void OrderPaymentsTab::openFromTap(const OrderPayment& payment) {
  runDetached(_openPayment(this, payment), QStringLiteral("opening an order payment"));
}

QCoro::Task<void> OrderPaymentsTab::_openPayment(QWidget* context, OrderPayment payment) {
  QPointer<OrderPaymentsTab> self{this};
  QPointer<OrderDetailsController> controller = _controller;
  if (!context || !controller) co_return;
  if (kit::hasDesktopChrome(context)) co_await OrderPaymentDetailsSidebar::show(context, controller.data(), std::move(payment));
  else co_await OrderPaymentDetailsScreen::show(context, controller.data(), std::move(payment));
}

QCoro::Task<void> OrderPaymentsTab::_addPayment(QWidget* context) {
  QPointer<OrderPaymentsTab> self{this};
  QPointer<OrderDetailsController> controller = _controller;
  if (!context || !controller) co_return;
  _formOpen = true;
  try {
    co_await AddOrderPaymentDialog::show(context, controller.data());
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (self) _formOpen = false;
}

QCoro::Task<void> OrderPaymentsTab::_applyDiscount(QWidget* context) {
  QPointer<OrderPaymentsTab> self{this};
  QPointer<OrderDetailsController> controller = _controller;
  if (!context || !controller) co_return;
  _formOpen = true;
  try {
    co_await ApplyOrderDiscountDialog::show(context, controller.data());
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (self) _formOpen = false;
}

}  // namespace tavoro
