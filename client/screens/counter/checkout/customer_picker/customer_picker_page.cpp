#include "screens/counter/checkout/customer_picker/customer_picker_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/create_customer/create_customer_screen.h"
#include "shared/helpers/checkout_rules.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace rules = checkout_rules;

namespace {

const QString kCustomerSearchHint = QStringLiteral("Search by name, phone or email...");

}  // namespace

// ---- card ----

CheckoutCustomerCard::CheckoutCustomerCard(const QString& avatar, const QString& title,
                                           const std::optional<QString>& code,
                                           const std::optional<QString>& subtitle, std::function<void()> onTap,
                                           QWidget* parent)
    : QFrame(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("checkout_customer_card"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral(
      "#checkout_customer_card { border: 1px solid rgba(128,128,128,60); border-radius: 12px; }"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 8, 10);
  row->setSpacing(12);
  _avatar = new QLabel(avatar, this);
  _avatar->setObjectName(QStringLiteral("customer_avatar"));
  _avatar->setFixedSize(40, 40);
  _avatar->setAlignment(Qt::AlignCenter);
  _avatar->setStyleSheet(QStringLiteral(
      "border-radius: 20px; font-weight: bold; color: palette(highlight);"
      "background: rgba(37, 99, 235, 31);"));
  row->addWidget(_avatar);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  _title = new QLabel(title, this);
  _title->setObjectName(QStringLiteral("customer_title"));
  _title->setStyleSheet(QStringLiteral("font-weight: 600;"));
  texts->addWidget(_title);
  _code = new QLabel(code.value_or(QString()), this);
  _code->setObjectName(QStringLiteral("customer_code"));
  _code->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 500; letter-spacing: 0.3px;"));
  _code->setVisible(code.has_value());
  texts->addWidget(_code);
  _subtitle = new QLabel(subtitle.value_or(QString()), this);
  _subtitle->setObjectName(QStringLiteral("customer_subtitle"));
  _subtitle->setStyleSheet(QStringLiteral("font-size: 12px; color: palette(mid);"));
  _subtitle->setVisible(subtitle.has_value());
  texts->addWidget(_subtitle);
  row->addLayout(texts, 1);
  row->addWidget(new AppIconView(AppIcon::chevronRight, 20, this));
}

QString CheckoutCustomerCard::titleText() const { return _title->text(); }
QString CheckoutCustomerCard::avatarText() const { return _avatar->text(); }
QString CheckoutCustomerCard::codeText() const { return _code->isVisibleTo(this) ? _code->text() : QString(); }
QString CheckoutCustomerCard::subtitleText() const {
  return _subtitle->isVisibleTo(this) ? _subtitle->text() : QString();
}

void CheckoutCustomerCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

void CheckoutCustomerCard::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && _onTap) {
    _onTap();
    return;
  }
  QFrame::keyPressEvent(event);
}

// ---- page ----

CustomerPickerPage::CustomerPickerPage(CheckoutController* cc, bool requiresCustomer, QWidget* parent)
    : QWidget(parent), _cc(cc), _requiresCustomer(requiresCustomer) {
  setObjectName(QStringLiteral("customer_picker_page"));

  // App bar: the title, or the read-only search box while a search is open.
  auto* titleSlot = new QWidget();
  auto* titleRow = new QHBoxLayout(titleSlot);
  titleRow->setContentsMargins(0, 0, 0, 0);
  _title = new QLabel(QStringLiteral("Select Customer"), titleSlot);
  _title->setObjectName(QStringLiteral("customer_picker_title"));
  _title->setStyleSheet(QStringLiteral("font-weight: bold; color: palette(highlight);"));
  titleRow->addWidget(_title);
  _searchBox = new QWidget(titleSlot);
  auto* boxRow = new QHBoxLayout(_searchBox);
  boxRow->setContentsMargins(0, 0, 0, 0);
  boxRow->addWidget(new AppIconView(AppIcon::search, 18, _searchBox));
  _searchField = new QLineEdit(_searchBox);
  _searchField->setObjectName(QStringLiteral("customer_picker_search_box"));
  _searchField->setReadOnly(true);
  _searchField->setPlaceholderText(kCustomerSearchHint);
  _searchField->installEventFilter(this);
  boxRow->addWidget(_searchField, 1);
  _clearSearch = new QToolButton(_searchBox);
  _clearSearch->setObjectName(QStringLiteral("customer_picker_clear_search"));
  _clearSearch->setText(QStringLiteral("×"));
  connect(_clearSearch, &QToolButton::clicked, this, [this] { _closeSearch(); });
  boxRow->addWidget(_clearSearch);
  titleRow->addWidget(_searchBox, 1);

  _searchToggle = new CompactIconButton(AppIcon::search);
  _searchToggle->setObjectName(QStringLiteral("customer_picker_search_toggle"));
  connect(_searchToggle, &QToolButton::clicked, this, [this] { _toggleSearch(); });
  auto* appBar = new AppBar(titleSlot, {_searchToggle, new AppZelkaButton()});

  auto* fab = new PrimaryButton(QStringLiteral("New Customer"), [this] {
    runDetached(_createCustomer(), QStringLiteral("creating a customer from the picker"));
  });
  fab->setObjectName(QStringLiteral("customer_picker_new_customer"));
  fab->setLeadingIcon(AppIcon::add);

  auto* body = new QScrollArea();
  body->setWidgetResizable(true);
  body->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 88);
  column->setSpacing(8);
  body->setWidget(content);

  if (!_requiresCustomer) {
    auto* walkIn = new CheckoutCustomerCard(QString(), QStringLiteral("Walk-in Customer"),
                                            std::nullopt, QStringLiteral("No account needed"),
                                            [this] { _selectCustomer(std::nullopt); }, content);
    walkIn->setObjectName(QStringLiteral("customer_picker_walk_in"));
    column->addWidget(walkIn);
    column->addSpacing(8);
    auto* divider = new QLabel(QStringLiteral("or search results"), content);
    divider->setObjectName(QStringLiteral("customer_picker_divider"));
    divider->setAlignment(Qt::AlignCenter);
    divider->setStyleSheet(QStringLiteral("font-size: 11px; color: palette(mid);"));
    column->addWidget(divider);
  } else {
    auto* note = new QLabel(QStringLiteral("Membership plans are sold to a customer. An email is optional — "
                                           "the QR code can be sent later."),
                            content);
    note->setObjectName(QStringLiteral("customer_picker_membership_note"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    column->addWidget(note);
  }
  _results = new QVBoxLayout();
  _results->setSpacing(8);
  column->addLayout(_results);
  column->addStretch(1);

  AppScaffold::Config scaffoldConfig;
  scaffoldConfig.appBar = appBar;
  scaffoldConfig.body = body;
  scaffoldConfig.floatingActionButton = fab;
  auto* scaffold = new AppScaffold(scaffoldConfig, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);

  if (_cc) {
    connect(_cc, &CheckoutController::customersChanged, this, [this] { _refreshResults(); });
    connect(_cc, &CheckoutController::isLoadingCustomersChanged, this, [this] { _refreshResults(); });
    connect(_cc, &CheckoutController::customerSearchTextChanged, this, [this] {
      _refreshAppBar();
      _refreshResults();
    });
    // Placeholders at once; the first page after the first frame.
    _cc->setCustomerSearchText(QString());
    _cc->setLoadingCustomers(true);
    QTimer::singleShot(0, this, [this] {
      if (_cc) runDetached(_cc->loadCustomers(_cc.data()), QStringLiteral("loading customers"));
    });
  }
  _refreshAppBar();
  _refreshResults();
}

QCoro::Task<std::optional<CustomerSelection>> CustomerPickerPage::open(QWidget* context, CheckoutController* cc,
                                                                       bool requiresCustomer) {
  QPointer<OverlayRoute> route =
      openFullPage(context, new CustomerPickerPage(cc, requiresCustomer), std::type_index(typeid(CustomerSelection)));
  co_return co_await awaitOverlayValue<CustomerSelection>(route);
}

QList<QWidget*> CustomerPickerPage::resultRows() const {
  QList<QWidget*> rows;
  for (int i = 0; i < _results->count(); ++i) {
    if (QWidget* widget = _results->itemAt(i)->widget()) rows << widget;
  }
  return rows;
}

bool CustomerPickerPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _searchField && event->type() == QEvent::MouseButtonRelease) {
    runDetached(_openSearch(), QStringLiteral("opening the customer search"));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CustomerPickerPage::_refreshAppBar() {
  _title->setVisible(!_searchOpen);
  _searchBox->setVisible(_searchOpen);
  const QString text = _cc ? _cc->customerSearchText() : QString();
  _searchField->setText(text);
  _clearSearch->setVisible(!text.trimmed().isEmpty());
  _searchToggle->setIconKind(_searchOpen ? AppIcon::close : AppIcon::search);
}

void CustomerPickerPage::_buildLoadingResults() {
  for (int i = 0; i < 6; ++i) {
    auto* sample = new CheckoutCustomerCard(QString(), QStringLiteral("Loading customer"), std::nullopt,
                                            QStringLiteral("Loading customer details"), {});
    auto* bone = new SkeletonPlaceholder(sample);
    bone->setObjectName(QStringLiteral("customer_picker_placeholder"));
    _results->addWidget(bone);
  }
}

void CustomerPickerPage::_refreshResults() {
  while (QLayoutItem* item = _results->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  if (!_cc) return;
  if (_cc->isLoadingCustomers()) {
    _buildLoadingResults();
    return;
  }
  const QList<Customer>& customers = _cc->customers();
  if (customers.isEmpty()) {
    auto* empty = new QWidget();
    empty->setObjectName(QStringLiteral("customer_picker_empty"));
    auto* column = new QVBoxLayout(empty);
    column->setAlignment(Qt::AlignHCenter);
    const bool searched = !_cc->customerSearchText().isEmpty();
    auto* icon = new AppIconView(searched ? AppIcon::person : AppIcon::groups, 56, empty);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("No customers found"), empty);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    if (searched) {
      auto* create = new QToolButton(empty);
      create->setObjectName(QStringLiteral("customer_picker_create"));
      create->setText(QStringLiteral("Create customer"));
      create->setAutoRaise(true);
      connect(create, &QToolButton::clicked, this, [this] {
        runDetached(_createCustomer(), QStringLiteral("creating a customer from the picker"));
      });
      column->addWidget(create, 0, Qt::AlignHCenter);
    }
    _results->addWidget(empty);
    return;
  }
  for (const Customer& customer : customers) {
    _results->addWidget(new CheckoutCustomerCard(rules::customerInitial(customer), customer.name.value_or(QString()),
                                                 rules::customerCodeLine(customer), rules::customerSubtitle(customer),
                                                 [this, customer] { _selectCustomer(customer); }));
  }
}

QCoro::Task<void> CustomerPickerPage::_openSearch() {
  QPointer<CustomerPickerPage> self{this};
  const QString current = _cc ? _cc->customerSearchText() : QString();
  const std::optional<QString> keyword =
      co_await KeywordSearchScreen::open(this, kCustomerSearchHint, kCustomerSearchHint, current);
  if (!self || !keyword || !_cc) co_return;
  _searchOpen = true;
  _cc->setCustomerSearchText(*keyword);
  _refreshAppBar();
  _cc->onCustomerSearchChanged(_cc.data(), *keyword);
}

void CustomerPickerPage::_closeSearch() {
  _searchOpen = false;
  if (_cc) {
    _cc->setCustomerSearchText(QString());
    _cc->onCustomerSearchChanged(_cc.data(), QString());
  }
  _refreshAppBar();
}

void CustomerPickerPage::_toggleSearch() {
  if (_searchOpen) {
    _closeSearch();
  } else {
    runDetached(_openSearch(), QStringLiteral("opening the customer search"));
  }
}

void CustomerPickerPage::_selectCustomer(const std::optional<Customer>& customer) {
  closeRouteOf(this, std::any(CustomerSelection{customer}));
}

QCoro::Task<void> CustomerPickerPage::_createCustomer() {
  QPointer<CustomerPickerPage> self{this};
  if (!_cc) co_return;
  const std::optional<Customer> created = co_await showCreateCustomerSheet(this, _cc.data(), false);
  if (!self || !created || !_cc) co_return;
  _cc->prependCustomer(*created);
  _cc->selectCustomer(*created);
  _selectCustomer(*created);
}

}  // namespace tavoro
