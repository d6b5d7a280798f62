/*
 * Builds the tab's faces with empty widgets and fills them from the payments source on each
 * render. News from the source, the theme or new text colours goes through scheduleRender, which
 * folds requests into one queued render: the balance first, then whichever faces exist. Presses go
 * the other way, through the start methods, which check that the action is allowed and launch a
 * coroutine detached. Those coroutines share _formOpen, so only one form or question is up at a
 * time. Faces, tab and source can each go away while something is pending, which is why so much is
 * held through QPointer.
 */
#include "screens/admin/order_page/order_payments_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

constexpr int kToolbarButtonWidth = 170;

// A small label over a bold value, in a column of the desktop "Balance" card.
QWidget* balanceFigure(const QString& label, const QString& name, QPointer<QLabel>& value, const QColor& secondary) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(makeLabel(label, LabelStyle(12, QFont::Medium).coloured(secondary)));
  // Blank until renderBalance writes to it through the caller's pointer, which turns null by
  // itself if the card is destroyed.
  value = makeLabel(QString(), LabelStyle(18, QFont::Bold), nullptr, name);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(value);
  return box;
}

// A button of the tab: the toolbar's 170 × 40 or the face's full row.
template <typename Button>
Button* tabButton(const QString& name, const QString& label, AppIcon icon, std::function<void()> onPressed) {
  auto* button = new Button(label, std::move(onPressed));
  button->setObjectName(name);
  button->setLeadingIcon(icon);
  button->setButtonWidth(AppButtonMetrics::fillWidth);
  return button;
}

template <typename Button>
Button* toolbarButton(const QString& name, const QString& label, AppIcon icon, int radius,
                      std::function<void()> onPressed) {
  auto* button = tabButton<Button>(name, label, icon, std::move(onPressed));
  // Replaces the fill width that tabButton has just set, so it has to come after that call.
  button->setButtonWidth(double(kToolbarButtonWidth));
  button->setButtonHeight(40);
  if (radius > 0) button->setBorderRadius(radius);
  return button;
}

// Called on each render with the current state, so the same call that disables a button also
// enables it again once the work is over. A null button is ignored.
void showBusy(AppButtonBase* button, bool busy, bool turns) {
  if (!button) return;
  if (turns) button->setLoading(busy);
  button->setEnabled(!busy);
}

}  // namespace

// The source is followed through its QObject side: _alive turns null when that object is
// destroyed, and source() then returns null instead of a dangling pointer. If the cast gives null,
// source() is null from the start, nothing is watched and render does nothing.
OrderPaymentsTab::OrderPaymentsTab(OrderPaymentsSource* source, OrderPaymentsTabOptions options, QWidget* parent)
    : QWidget(parent), _source(source), _alive(dynamic_cast<QObject*>(source)), _options(std::move(options)) {
  setObjectName(_options.tabName);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (_options.desktopName.isEmpty()) {
    column->addWidget(buildCompact());
  } else {
    // The host gets builders rather than widgets, so a face may be built after the constructor has
    // returned. Until then its pointers stay null, and the render methods have to allow for that.
    _host = new ResponsiveHost([this] { return buildCompact(); }, [this] { return buildDesktop(); }, this);
    column->addWidget(_host);
  }
  if (source && _alive) {
    QPointer<OrderPaymentsTab> self{this};
    source->watchPayments(this, [self](bool listChanged) {
      if (!self) return;
      // Only a replaced list marks the cards for rebuilding; a change of a busy flag or a total
      // still renders but leaves the cards alone.
      if (listChanged) self->_paymentsDirty = true;
      self->scheduleRender();
    });
  }
  kit::onThemeChange(this, [this] { scheduleRender(); });
  // Fills what has been built so far without waiting for a turn of the event loop. A render
  // scheduled by a face builder still follows.
  render();
}

// These getters are defined here because turning a QPointer into a plain pointer needs the
// complete type, and the header only forward-declares several of these classes. They also return
// null after a face is destroyed.
AppDataTable* OrderPaymentsTab::table() const { return _table; }
PaymentCardListView* OrderPaymentsTab::cardList() const { return _cards; }
PrimaryButton* OrderPaymentsTab::addPaymentButton() const { return _addPaymentButton; }
PrimaryButton* OrderPaymentsTab::toolbarAddPaymentButton() const { return _toolbarAddPayment; }
QLabel* OrderPaymentsTab::emptyText() const { return _emptyText; }
QWidget* OrderPaymentsTab::errorState() const { return _errorBlock; }

void OrderPaymentsTab::setTextColors(QColor textColor, QColor secondaryColor) {
  // Once set, these colours win over the theme's in text() and secondary(), so the caller has to
  // pass new ones at each theme switch.
  _options.text = std::move(textColor);
  _options.secondary = std::move(secondaryColor);
  scheduleRender();
}

// The theme's colour is looked up on each call and not stored, so a render after a theme switch
// picks up the new one.
QColor OrderPaymentsTab::text() const { return _options.text.value_or(ColorsConfig::dynamicTextPrimary()); }
QColor OrderPaymentsTab::secondary() const {
  return _options.secondary.value_or(ColorsConfig::dynamicTextSecondary());
}

// Makes the face without any data and records its widgets in the members that render checks. The
// host may call this long after the constructor's render, so it has to schedule another one or the
// face would stay blank.
QWidget* OrderPaymentsTab::buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(_options.desktopName);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  if (_options.desktopBalance) {
    const OrderBalanceCardNames& names = *_options.desktopBalance;
    auto* figures = new QWidget();
    auto* row = new QHBoxLayout(figures);
    row->setContentsMargins(16, 14, 16, 16);
    row->setSpacing(16);
    row->addWidget(balanceFigure(QStringLiteral("Order Total"), names.total, _deskTotal, secondary()), 1);
    row->addWidget(balanceFigure(QStringLiteral("Paid"), names.paid, _deskPaid, secondary()), 1);
    row->addWidget(balanceFigure(QStringLiteral("Balance Due"), names.balance, _deskDue, secondary()), 1);
    SectionCardOptions card;
    card.title = QStringLiteral("Balance");
    card.titleColor = text();
    auto* balance = new SectionCard(figures, card);
    balance->setObjectName(names.card);
    column->addWidget(balance);
  }
  _table = new AppDataTable(box);
  _table->setObjectName(_options.tableName);
  _table->setTitle(QStringLiteral("Payments"));
  if (!_options.tableHeaderAccessibleName.isEmpty())
    _table->header()->setAccessibleName(_options.tableHeaderAccessibleName);
  // The table takes the height left under the balance card.
  column->addWidget(_table, 1);
  scheduleRender();
  return box;
}

QWidget* OrderPaymentsTab::buildCompact() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(_options.compactName);
  if (!_options.compactAccessibleName.isEmpty()) scroll->setAccessibleName(_options.compactAccessibleName);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 16, 0, 24);
  column->setSpacing(0);

  auto* top = new QWidget();
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(16, 0, 16, 0);
  topColumn->setSpacing(12);
  if (_options.compactBalance) {
    // The tab keeps the helper object so that renderBalance can update the figures, while the
    // widget from card() goes into the layout.
    _balanceCard = std::make_unique<OrderBalanceCard>(*_options.compactBalance, text(), secondary());
    topColumn->addWidget(_balanceCard->card());
  }
  // The buttons keep these callbacks themselves, with no connection tied to the tab, so each
  // callback checks that the tab is still there.
  QPointer<OrderPaymentsTab> self{this};
  _addPaymentButton = tabButton<PrimaryButton>(_options.addName, QStringLiteral("Add Payment"), AppIcon::add, [self] {
    if (self) self->startAddPayment();
  });
  if (_options.addDescribed) _addPaymentButton->setSemanticsIdentifier(_options.addName);
  if (_options.addHeight > 0) _addPaymentButton->setButtonHeight(_options.addHeight);
  topColumn->addWidget(_addPaymentButton);
  if (_options.second) {
    const OrderPaymentsTabButton& second = *_options.second;
    _secondButton = tabButton<OutlineButton>(second.compactName, second.label(), second.icon, [self] {
      if (self) self->startSecond();
    });
    topColumn->addWidget(_secondButton);
  }
  column->addWidget(top);
  column->addSpacing(10);

  _cards = new PaymentCardListView(_options.look);
  // A card's row number is an index into _cardPayments, which renderCompact replaces together with
  // the cards. The range check covers an invalid index, whose row is -1, and a row past the end of
  // a shorter list.
  connect(_cards, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (_options.open && index.row() >= 0 && index.row() < _cardPayments.size())
      _options.open(this, _cardPayments.at(index.row()));
  });
  connect(_cards, &PaymentCardListView::removeRequested, this, [this](int row) {
    if (row >= 0 && row < _cardPayments.size()) startRemove(_cardPayments.at(row));
  });
  column->addWidget(_cards);
  _emptyText = makeLabel(_options.emptyText, LabelStyle(14).centred().wrapped().coloured(secondary()), nullptr,
                         _options.emptyName);
  _emptyText->setContentsMargins(24, 32, 24, 32);
  column->addWidget(_emptyText);
  // Stays in the column for good, so an error block can be deleted and made again without losing
  // its place between the empty text and the spinner.
  _errorHolder = new QWidget();
  if (!_options.errorHolderName.isEmpty()) _errorHolder->setObjectName(_options.errorHolderName);
  auto* errorColumn = new QVBoxLayout(_errorHolder);
  errorColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_errorHolder);
  if (!_options.loadingName.isEmpty()) {
    auto* loading = new QWidget();
    loading->setObjectName(_options.loadingName);
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->setContentsMargins(0, 32, 0, 32);
    loadingRow->addWidget(new QuickViewSpinner(), 0, Qt::AlignCenter);
    _loading = loading;
    column->addWidget(loading);
  }
  // Takes the spare height, so a short list stays at the top.
  column->addStretch(1);
  kit::setSeeThroughContent(scroll, content);
  // A new card list starts with an empty model. The flag makes the next renderCompact fill it even
  // though the source has not reported a new list.
  _paymentsDirty = true;
  scheduleRender();
  return scroll;
}

void OrderPaymentsTab::scheduleRender() {
  if (_renderQueued) return;
  // Further requests in the same turn return early, so three changes in a row cost one render. The
  // tab is the call's context, so Qt drops the call if the tab is destroyed first.
  _renderQueued = true;
  QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
}

void OrderPaymentsTab::render() {
  // Cleared before any work, so a change reported while rendering queues another pass.
  _renderQueued = false;
  // With the source gone the faces keep what they last showed. The methods below rely on this
  // check and use source() without testing it again.
  if (!source()) return;
  renderBalance();
  // Both faces are refreshed if both exist, whichever is showing, so a switch between them does
  // not reveal old data.
  if (_table) renderDesktop();
  if (_cards) renderCompact();
}

void OrderPaymentsTab::renderBalance() {
  OrderPaymentsSource* s = source();
  const double total = s->paymentsTotal();
  const double paid = s->paymentsPaid();
  const double due = s->paymentBalanceDue();
  if (_balanceCard) _balanceCard->show(total, paid, due);
  // The three desktop figures exist only when the options name a desktop balance card, so each is
  // tested.
  if (_deskTotal) {
    _deskTotal->setText(FormatHelper::currency(total));
    setLabelColor(_deskTotal, text());
  }
  if (_deskPaid) {
    _deskPaid->setText(FormatHelper::currency(paid));
    setLabelColor(_deskPaid, StatusPalette::foreground(StatusTone::success));
  }
  if (_deskDue) {
    _deskDue->setText(FormatHelper::currency(due));
    // A due of 12.50 is drawn in the danger colour; 0, or a negative due after an overpayment,
    // takes the ordinary text colour.
    setLabelColor(_deskDue, due > 0 ? StatusPalette::foreground(StatusTone::danger) : text());
  }
}

// Describes the whole table afresh on each pass: columns, rows, paging and toolbar are gathered in
// props and handed over in one build call at the end. Only the toolbar buttons are carried over
// from one pass to the next.
void OrderPaymentsTab::renderDesktop() {
  OrderPaymentsSource* s = source();
  const QList<OrderPaymentRow> payments = s->paymentRows();
  QPointer<OrderPaymentsTab> self{this};
  QList<AppDataTableColumn<OrderPaymentRow>> columns;
  AppDataTableColumn<OrderPaymentRow> date;
  date.label = QStringLiteral("Date");
  date.cellBuilder = [](const OrderPaymentRow& p) { return DatatableCell::text(p.card.date); };
  date.width = 180;
  columns << date;
  AppDataTableColumn<OrderPaymentRow> method;
  method.label = QStringLiteral("Method");
  // The weight is captured by value, so the builder does not reach back into the tab's options
  // when the table calls it later.
  method.cellBuilder = [weight = _options.methodWeight](const OrderPaymentRow& p) {
    return DatatableCell::twoLine(p.method, p.reference, 1, 1, false, weight);
  };
  method.width = _options.methodWidth;
  columns << method;
  if (_options.recordedBy) {
    AppDataTableColumn<OrderPaymentRow> recordedBy;
    recordedBy.label = QStringLiteral("Recorded By");
    recordedBy.cellBuilder = [](const OrderPaymentRow& p) { return DatatableCell::text(p.recordedBy); };
    recordedBy.width = 180;
    columns << recordedBy;
  }
  AppDataTableColumn<OrderPaymentRow> notes;
  notes.label = QStringLiteral("Notes");
  notes.cellBuilder = [](const OrderPaymentRow& p) { return DatatableCell::text(p.notes); };
  notes.width = _options.notesWidth;
  columns << notes;
  AppDataTableColumn<OrderPaymentRow> amount;
  amount.label = QStringLiteral("Amount");
  amount.cellBuilder = [weight = _options.amountWeight](const OrderPaymentRow& p) {
    return DatatableCell::text(FormatHelper::currency(p.amount), weight, true);
  };
  amount.numeric = _options.amountNumeric;
  amount.alignRight = true;
  amount.width = 140;
  columns << amount;
  if (_options.removeQuestion) {
    AppDataTableColumn<OrderPaymentRow> menu;
    menu.cellBuilder = [self](const OrderPaymentRow& p) {
      // The action runs long after the cell was built, when the reference p may no longer be
      // valid, so it holds its own copy of the row. Sharing the copy keeps copies of the callback
      // cheap.
      auto held = std::make_shared<const OrderPaymentRow>(p);
      DatatableRowAction remove{QStringLiteral("Remove"), [self, held] {
                                  if (self) self->startRemove(*held);
                                }};
      remove.tone = DatatableRowActionTone::danger;
      return DatatableCell::rowActions({remove});
    };
    menu.alignRight = true;
    menu.width = 56;
    columns << menu;
  }

  AppDataTableProps<OrderPaymentRow> props;
  props.columns = std::move(columns);
  // A failed read shows its message and "Retry" in place of the rows until a read succeeds.
  const std::optional<QString>& failure = s->paymentsError();
  if (!failure) props.rows = payments;
  // Rows already on screen stay there during a reload: with 3 payments and no failure this is
  // false. It is true for a first read, and for a retry after a failure, when the rows are
  // withheld anyway.
  props.isLoading = s->isLoadingPayments() && (payments.isEmpty() || failure);
  props.emptyText = _options.emptyText;
  props.errorMessage = failure;
  props.onRetry = [self] {
    if (self) self->retryPayments();
  };
  // Every payment on one page, oldest first: nothing to search or page through.
  props.showSearch = false;
  props.showFooter = false;
  const qint64 count = payments.size();
  props.pagination.total = count;
  props.pagination.page = 1;
  props.pagination.lastPage = 1;
  // The limit matches the count so that everything fits on one page: 40 payments give total 40 and
  // limit 40. An empty list uses 25, so the limit is never 0.
  props.pagination.limit = count > 0 ? count : 25;
  props.paginationPayload.page = 1;
  props.paginationPayload.limit = props.pagination.limit;
  props.paginationPayload.sortBy = QStringLiteral("created_at");
  props.paginationPayload.orderBy = QStringLiteral("ASC");
  if (_options.open)
    props.onRowTap = [self](const OrderPaymentRow& payment) {
      if (self) self->_options.open(self, payment);
    };

  // The second button first, then "Add Payment"; a button that is not offered is dropped from the
  // toolbar (which deletes it) and made again when it is.
  if (_options.second && _options.second->offered()) {
    const OrderPaymentsTabButton& second = *_options.second;
    // The button is made once and reused by later renders, which only refresh its label and busy
    // state; a new one each time would replace the button under the user's pointer.
    if (!_toolbarSecond)
      _toolbarSecond = toolbarButton<OutlineButton>(second.toolbarName, second.label(), second.icon,
                                                    _options.toolbarRadius, [self] {
                                                      if (self) self->startSecond();
                                                    });
    // Set on reused buttons as well, because label() is a callback whose answer can change between
    // renders.
    _toolbarSecond->setLabel(second.label());
    showBusy(_toolbarSecond, second.busy(), _options.busyTurns);
    props.toolbarActions << _toolbarSecond.data();
  } else {
    _toolbarSecond = nullptr;
  }
  if (s->canAddPayment()) {
    if (!_toolbarAddPayment)
      _toolbarAddPayment = toolbarButton<PrimaryButton>(_options.toolbarAddName, QStringLiteral("Add Payment"),
                                                        AppIcon::add, _options.toolbarRadius, [self] {
                                                          if (self) self->startAddPayment();
                                                        });
    showBusy(_toolbarAddPayment, s->isAddingPayment(), _options.busyTurns);
    props.toolbarActions << _toolbarAddPayment.data();
  } else {
    _toolbarAddPayment = nullptr;
  }
  _table->build(props);
}

void OrderPaymentsTab::renderCompact() {
  OrderPaymentsSource* s = source();
  // Used without a null check, like the empty text and the error holder below: buildCompact makes
  // them all in the same face as _cards, which render has just tested.
  _addPaymentButton->setVisible(s->canAddPayment());
  showBusy(_addPaymentButton, s->isAddingPayment(), _options.busyTurns);
  if (_secondButton) {
    const OrderPaymentsTabButton& second = *_options.second;
    _secondButton->setVisible(second.offered());
    _secondButton->setLabel(second.label());
    showBusy(_secondButton, second.busy(), _options.busyTurns);
  }

  const QList<OrderPaymentRow> payments = s->paymentRows();
  // The cards are made again only for a new list, so the current card survives other changes.
  if (_paymentsDirty || _cards->cardModel()->rowCount() != payments.size()) {
    _paymentsDirty = false;
    // Saved in the same step as the cards, so that row n of the view and entry n here are the same
    // payment. The click and remove handlers depend on it.
    _cardPayments = payments;
    QList<PaymentCard> cards;
    for (const OrderPaymentRow& payment : payments) cards << payment.card;
    _cards->cardModel()->setCards(std::move(cards));
  }
  if (_options.look.removes()) {
    // Passed on in each pass, because a removal can start or end without the list being replaced.
    // The repaint is requested explicitly, since the cards themselves have not changed.
    _cards->cardModel()->setRemoving(s->removingPayments());
    _cards->viewport()->update();
  }
  const bool loading = s->isLoadingPayments();
  // A failed read: its message with "Retry" in place of the cards, never the empty text; nothing
  // is said of an empty list while a read runs.
  const std::optional<QString>& failure = s->paymentsError();
  // During a retry the old failure may still be set. Then error is empty, so the message and its
  // button go away, while the cards and the empty text stay hidden because they test failure
  // itself. The spinner, if there is one, shows when there are no payments.
  const std::optional<QString> error = failure && !loading ? failure : std::nullopt;
  _cards->setVisible(!payments.isEmpty() && !failure);
  setLabelColor(_emptyText, secondary());
  _emptyText->setVisible(payments.isEmpty() && !failure && !loading);
  if (_loading) _loading->setVisible(payments.isEmpty() && loading);
  // A block with the same message is kept from render to render; it goes when the error ends or
  // its text changes. Deleting it clears the QPointer, so the next test can make the replacement
  // in this same pass. A press on "Retry" leads here only through a queued render, so the block is
  // not destroyed inside its own button's handler.
  if (_errorBlock && (!error || *error != _errorShown)) {
    delete _errorBlock;
    _errorShown.clear();
  }
  if (error && !_errorBlock) {
    QPointer<OrderPaymentsTab> self{this};
    _errorBlock = detailsErrorState(*error, secondary(), [self] {
      if (self) self->retryPayments();
    });
    if (!_options.errorBlockName.isEmpty()) _errorBlock->setObjectName(_options.errorBlockName);
    _errorHolder->layout()->addWidget(_errorBlock);
    _errorShown = *error;
  }
  _errorHolder->setVisible(error.has_value());
}

void OrderPaymentsTab::retryPayments() {
  OrderPaymentsSource* s = source();
  // A second press while a read is running is dropped, so reads started here do not overlap.
  if (!s || s->isLoadingPayments()) return;
  runDetached(s->reloadPayments(), QStringLiteral("loading the payments again"));
}

void OrderPaymentsTab::startAddPayment() {
  OrderPaymentsSource* s = source();
  // Checks the source again instead of relying on the button's state, which dates from the last
  // render and may be out of date by the time of the press.
  if (_formOpen || !s || !s->canAddPayment() || s->isAddingPayment()) return;
  // A QCoro task starts running at once, up to its first suspension, so _formOpen is already set
  // when this call returns and a quick second press is refused.
  runDetached(_addPayment(this), QStringLiteral("opening the add payment form"));
}

void OrderPaymentsTab::startSecond() {
  if (_formOpen || !source() || !_options.second || !_options.second->offered() || _options.second->busy()) return;
  runDetached(_openSecond(this), QStringLiteral("opening a payments tab form"));
}

void OrderPaymentsTab::startRemove(const OrderPaymentRow& payment) {
  if (_formOpen || !_options.removeQuestion) return;
  runDetached(_removePayment(payment), QStringLiteral("removing a payment"));
}

// The guard is tested here too, as this method is public and can be called without
// startAddPayment. The caller is then responsible for canAddPayment and isAddingPayment, which are
// not checked here.
QCoro::Task<void> OrderPaymentsTab::_addPayment(QWidget* context) {
  OrderPaymentsSource* s = source();
  if (!context || !s || _formOpen) co_return;
  QPointer<OrderPaymentsTab> self{this};
  // Copied into the coroutine, because the tab and its options may be destroyed while the form is
  // still open.
  const OrderPaymentsForm form = _options.addForm;
  _formOpen = true;
  try {
    if (form) co_await form(context);
    else co_await RecordPaymentDialog::show(context, s);
  } catch (...) {
    // The flag has to be released on failure as well, or the tab would refuse every later form.
    // The exception then goes on to whoever runs the task. The flag belongs to the tab, so it is
    // touched only if the tab still exists.
    if (self) _formOpen = false;
    throw;
  }
  if (self) _formOpen = false;
}

QCoro::Task<void> OrderPaymentsTab::_openSecond(QWidget* context) {
  if (!context || !source() || !_options.second || !_options.second->open || _formOpen) co_return;
  QPointer<OrderPaymentsTab> self{this};
  // A local copy for the same reason as in _addPayment: the callable must outlive the tab while it
  // is awaited.
  const OrderPaymentsForm form = _options.second->open;
  _formOpen = true;
  try {
    co_await form(context);
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  if (self) _formOpen = false;
}

// Takes the payment by value, since the caller's row can be replaced by a render while the
// question is showing.
QCoro::Task<void> OrderPaymentsTab::_removePayment(OrderPaymentRow payment) {
  QPointer<OrderPaymentsTab> self{this};
  if (!source() || _formOpen || !_options.removeQuestion) co_return;
  _formOpen = true;
  std::optional<bool> confirmed;
  try {
    confirmed = co_await showWarningDialog(this, QStringLiteral("Remove payment?"), _options.removeQuestion(payment));
  } catch (...) {
    if (self) _formOpen = false;
    throw;
  }
  // No member may be read after the wait until this has shown that the tab survived it.
  if (!self) co_return;
  // Released as soon as the question is answered and not when the removal ends, so a slow removal
  // does not block the tab's other forms.
  _formOpen = false;
  // Fetched after the wait, because the source may have been destroyed while the question was
  // open.
  OrderPaymentsSource* s = source();
  // Closing the dialog without an answer gives an empty optional and declining gives false; both
  // end here with nothing removed.
  if (confirmed != std::optional<bool>(true) || !s) co_return;
  // Another payment can be removed while this one runs; a second removal of this one is refused
  // by the source.
  co_await s->removePayment(payment.id);
}

}  // namespace tavoro
