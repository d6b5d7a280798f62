/*
 * Shows a completed sale, lets the user choose warranty policies for its eligible lines, and
 * registers or skips them. The first show builds the page and starts loadPolicies(), which gives
 * every line the default policies; later choices go through setCoverage(), and submit() hands
 * lines and choices to the controller, closing the page on success. _items and _coverage share one
 * index, which is also the row in the item list. Widgets are disposable: rebuild() recreates them
 * from the members on a load, theme change or switch between phone and desktop layout, so anything
 * that must last belongs in a member.
 */
#include "screens/counter/order_warranty/order_warranty_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/counter/order_warranty/order_warranty_controller.h"
#include "screens/counter/order_warranty/order_warranty_items.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/helpers/warranty_rules.h"
#include "shared/states/busy_flag.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

const QString kWarrantyDash = QStringLiteral("\u2014");

QString warrantyTitleOf(const Order& order) {
  const QString reference = order.reference.value_or(QString()).trimmed();
  return reference.isEmpty() ? QStringLiteral("Order Details") : reference;
}

QString warrantyItemCount(int count) {
  return QString::number(count) + QStringLiteral(" item") + (count == 1 ? QString() : QStringLiteral("s"));
}

// A positive stored price wins; otherwise the price is worked out from the line total. With price
// 0, total 30 and quantity 3 the result is 10. A quantity that is missing or below 1 skips the
// division, which leaves the stored price, or 0 when there is none.
double warrantyUnitPrice(const OrderItem& line) {
  if (line.price && *line.price > 0) return *line.price;
  if (line.total && line.quantity && *line.quantity >= 1) return *line.total / double(*line.quantity);
  return line.price.value_or(0);
}

// A stored total is used as it is, even when it is 0. Without one, the unit price cannot come from
// a total either, so the result is quantity times stored price, with a missing quantity counted as
// 1.
double warrantyLineTotal(const OrderItem& line) {
  return line.total ? *line.total : double(orderWarrantyQuantity(line)) * warrantyUnitPrice(line);
}

// Joins first and last name and trims the result, so a missing half leaves no stray space. A blank
// result falls back to the username, and then to the dash.
QString warrantyCashierName(const Order& order) {
  if (!order.cashier) return kWarrantyDash;
  const QString full = (order.cashier->firstName.value_or(QString()) + QLatin1Char(' ') +
                        order.cashier->lastName.value_or(QString()))
                           .trimmed();
  if (!full.isEmpty()) return full;
  const QString user = order.cashier->username.value_or(QString()).trimmed();
  return user.isEmpty() ? kWarrantyDash : user;
}

// The layout has to stay a QVBoxLayout, because callers reach it with a static_cast on layout() to
// add their rows. The style is bound to the object name so that the border does not spread to
// child widgets.
QFrame* warrantyCard(const QString& title, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("warrantyCard"));
  card->setStyleSheet(QStringLiteral("#warrantyCard{border:1px solid %1;border-radius:10px;background:%2;}")
                          .arg(ColorsConfig::dynamicBorder().name(), ColorsConfig::dynamicSurface().name()));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(8);
  if (!title.isEmpty()) layout->addWidget(makeLabel(title, LabelStyle(14, QFont::Bold), card));
  return card;
}

QLabel* warrantySelectable(QLabel* label) {
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The weight also picks the name's colour: normal rows get the secondary text colour, heavier ones
// such as "Total" the primary. Without a valueColor the value keeps the label style's own colour.
QWidget* warrantyPairRow(const QString& name, const QString& value, QWidget* parent, int size = 13,
                         QFont::Weight weight = QFont::Normal, std::optional<QColor> valueColor = std::nullopt) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  LabelStyle nameStyle(size, weight);
  nameStyle.coloured(weight == QFont::Normal ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary());
  layout->addWidget(warrantySelectable(makeLabel(name, nameStyle, row)));
  layout->addStretch(1);
  LabelStyle valueStyle(size, weight);
  valueStyle.aligned(Qt::AlignRight | Qt::AlignVCenter);
  if (valueColor) valueStyle.coloured(*valueColor);
  layout->addWidget(warrantySelectable(makeLabel(value, valueStyle, row)));
  return row;
}

QFrame* warrantyDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorsConfig::dynamicBorder().name()));
  return line;
}

// The coverage field works with positions in the policy list instead of the policies themselves:
// three policies give 0, 1, 2. configureField() and applyCoverage() translate them back.
QVariantList warrantyVariants(const QList<OrderWarrantyPolicy>& policies) {
  QVariantList list;
  for (int i = 0; i < policies.size(); ++i) list << QVariant(i);
  return list;
}

}  // namespace

OrderWarrantyScreen::OrderWarrantyScreen(Order order, BusyFlag* autoPrinting, QWidget* parent)
    : QWidget(parent), _controller(new OrderWarrantyController(this)), _order(std::move(order)),
      _autoPrinting(autoPrinting) {
  setObjectName(QStringLiteral("orderWarrantyScreen"));
  setAutoFillBackground(true);
  _items = warrantyEligibleItems(_order);
  // One empty choice per eligible line, so that an index into _items is valid in _coverage too.
  // Both must keep the same length and order.
  _coverage = QList<QList<OrderWarrantyPolicy>>(qsizetype(_items.size()));
  // Read before connecting, so the page starts with the flag's present value and
  // onAutoPrintingChanged() has something to compare with.
  _printing = _autoPrinting && _autoPrinting->value();
  if (_autoPrinting) connect(_autoPrinting, &BusyFlag::changed, this, &OrderWarrantyScreen::onAutoPrintingChanged);
  _root = new QVBoxLayout(this);
  _root->setContentsMargins(0, 0, 0, 0);
  _root->setSpacing(0);
  // Colours are written into style sheets and labels when the widgets are made, so a new theme
  // needs new widgets. Before the first show there is nothing to replace.
  kit::onThemeChange(this, [this] {
    if (_built) rebuild();
  });
}

OrderWarrantyScreen::~OrderWarrantyScreen() = default;

OverlayRoute* OrderWarrantyScreen::open(QWidget* context, Order order, BusyFlag* autoPrinting) {
  if (!context) return nullptr;
  auto* screen = new OrderWarrantyScreen(std::move(order), autoPrinting);
  OverlayRoute* route = openFullPage(context, screen);
  QPointer<OrderWarrantyScreen> guarded(screen);
  // Refuses to close the page while a registration is running. The guard holds a QPointer because
  // the route may ask after the screen is gone, and then it lets the close through.
  route->setCloseGuard([guarded] { return !guarded || !guarded->isSubmitting(); });
  return route;
}

QCoro::Task<void> OrderWarrantyScreen::show(QWidget* context, Order order, BusyFlag* autoPrinting) {
  QPointer<OverlayRoute> route = open(context, std::move(order), autoPrinting);
  (void)co_await awaitOverlay(route);
}

// Building waits for the first show. _started keeps a later show from loading again, which would
// put every line back to the default policies.
void OrderWarrantyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_built) rebuild();
  if (_started) return;
  _started = true;
  runDetached(loadPolicies(), QStringLiteral("loading the warranty policies"));
}

void OrderWarrantyScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only crossing between phone and desktop layout rebuilds; other size changes are left to the
  // layouts. _built matters because a resize can arrive before the first show.
  if (_built && AppLayout::isMobileView(AppLayout::viewSize(this)) != _mobile) rebuild();
}

// An index outside the list gives an empty choice instead of failing, so callers need no range
// check.
QList<OrderWarrantyPolicy> OrderWarrantyScreen::coverageFor(int index) const {
  return index >= 0 && index < _coverage.size() ? _coverage.at(index) : QList<OrderWarrantyPolicy>();
}

QStringList OrderWarrantyScreen::coverageLines(int index) const {
  QStringList lines;
  for (const OrderWarrantyPolicy& policy : coverageFor(index)) {
    const QString name = policy.displayName().trimmed();
    if (!name.isEmpty()) lines << name;
  }
  return lines;
}

// Stores the choice first and then repaints, since refreshCoverage() reads it back from _coverage.
// An index out of range is ignored.
void OrderWarrantyScreen::setCoverage(int index, QList<OrderWarrantyPolicy> policies) {
  if (index < 0 || index >= _coverage.size()) return;
  _coverage[index] = std::move(policies);
  refreshCoverage(index);
}

void OrderWarrantyScreen::retry() {
  // Two loads at once would each replace the policies and reset the choices, so a second one is
  // turned away while the first runs.
  if (_loading) return;
  runDetached(loadPolicies(), QStringLiteral("loading the warranty policies"));
}

void OrderWarrantyScreen::submit() {
  // While policies are loading the choices are about to be replaced by the defaults, so nothing
  // may be submitted yet.
  if (_submitting || _loading) return;
  _submitting = true;  // set before the task starts, so a second click finds it
  refreshControls();
  runDetached(runSubmit(), QStringLiteral("registering warranties"));
}

// Serves both the Skip button and the header's close button. It does nothing during a
// registration, whose result still has to be shown here.
void OrderWarrantyScreen::skip() {
  if (_submitting) return;
  close();
}

void OrderWarrantyScreen::close() {
  // Cuts the link to the printing flag first, so that a change arriving while the page goes away
  // no longer refreshes its controls.
  if (_autoPrinting) disconnect(_autoPrinting, nullptr, this, nullptr);
  if (OverlayRoute* route = OverlayRoute::of(this)) route->close({});
}

void OrderWarrantyScreen::onAutoPrintingChanged(bool value) {
  if (value == _printing) return;
  _printing = value;
  refreshControls();
}

// Rebuilds twice: before the request to show the spinner and clear an old error, and afterwards to
// show the items or the new error. A failed load leaves _policies and _coverage as they were.
QCoro::Task<void> OrderWarrantyScreen::loadPolicies() {
  // The screen can be destroyed while the request is pending, so no member may be touched after
  // the await until this pointer has been checked, in the catch block as well.
  QPointer self{this};
  _loading = true;
  _error.reset();
  rebuild();
  try {
    QList<OrderWarrantyPolicy> policies = co_await _controller->activePolicies();
    if (!self) co_return;
    _policies = std::move(policies);
    // Every line starts with the same defaults: if A and C of the policies A, B, C are marked as
    // default, each line gets A and C. Whatever was chosen before is overwritten.
    QList<OrderWarrantyPolicy> defaults;
    for (const OrderWarrantyPolicy& policy : _policies) {
      if (policy.isDefault) defaults << policy;
    }
    for (QList<OrderWarrantyPolicy>& chosen : _coverage) chosen = defaults;
  } catch (...) {
    logCaught(QStringLiteral("OrderWarrantyScreen::loadPolicies"));
    if (!self) co_return;
    _error = kLoadFailed;
  }
  // Cleared before rebuild(), which reads it to choose between spinner and items and to enable the
  // Register button.
  _loading = false;
  rebuild();
}

// Runs after submit() has set _submitting, and clears it again on success and failure alike. After
// a failure the page stays open with its choices, so the user can try again.
QCoro::Task<void> OrderWarrantyScreen::runSubmit() {
  QPointer self{this};
  QList<OrderWarrantyCoverage> coverage;
  // Pairs each line with its choice by index. Lines without a policy go along with an empty list
  // and produce no record.
  for (int i = 0; i < int(_items.size()); ++i) coverage.append({_items.at(std::size_t(i)), _coverage.value(i)});
  QCoro::Task<bool> registering = _controller->registerCoverage(_order, coverage);
  bool ok = false;
  try {
    ok = co_await std::move(registering);
  } catch (...) {
    logCaught(QStringLiteral("OrderWarrantyScreen::runSubmit"));
    ok = false;
  }
  if (!self) co_return;
  // Cleared ahead of close(), because the guard set in open() refuses closing while a submission
  // is marked as running.
  _submitting = false;
  refreshControls();
  if (ok) {
    close();
  } else {
    Toaster::error(kRegisterFailed);
  }
}

// The phone's way to choose coverage; on desktop the live field calls applyCoverage() instead.
// Both end in setCoverage().
QCoro::Task<void> OrderWarrantyScreen::pickCoverage(int index) {
  QPointer self{this};
  MultiSearchPickerOptions<OrderWarrantyPolicy> options;
  options.items = _policies;
  options.labelOf = [](const OrderWarrantyPolicy& policy) { return policy.displayName(); };
  options.subLabelOf = [](const OrderWarrantyPolicy& policy) { return policy.subtitle(); };
  options.selected = coverageFor(index);
  options.title = QStringLiteral("Coverage");
  options.hint = QStringLiteral("Search policies...");
  const auto picked = co_await SearchPickerSheet::showMulti<OrderWarrantyPolicy>(this, std::move(options));
  // No result means the sheet was left without a choice, and the coverage stays. An empty list is
  // a result and clears it.
  if (!self || !picked) co_return;
  setCoverage(index, *picked);
}

// Turns the field's positions back into policies, keeping their order: 2, 0 stores the third
// policy and then the first. Positions outside the list are dropped. There is nothing to wait for;
// it is a coroutine because the field's apply callback returns its task.
QCoro::Task<void> OrderWarrantyScreen::applyCoverage(int index, QVariantList chosen) {
  QList<OrderWarrantyPolicy> policies;
  for (const QVariant& value : chosen) {
    const int at = value.toInt();
    if (at >= 0 && at < _policies.size()) policies << _policies.at(at);
  }
  setCoverage(index, std::move(policies));
  co_return;
}

// Puts the loading, submitting and printing states on whatever widgets exist. The null checks are
// needed: phones have no printing notice, and there is no item list during a load, after an error
// or without eligible lines.
void OrderWarrantyScreen::refreshControls() {
  for (const QPointer<QWidget>& closer : _closers) {
    if (closer) closer->setEnabled(!_submitting);
  }
  if (_registerButton) {
    _registerButton->setEnabled(!_loading && !_submitting);
    _registerButton->setLoading(_submitting);
  }
  if (_itemList) _itemList->setEditable(!_submitting);
  if (_printingNotice) _printingNotice->setVisible(_printing);
}

// Coverage is shown in two places: the model feeds the painted rows, while the live field holds
// its own lines and selection. When the field sits on this row it has to be set up again, or it
// would still show the old choice.
void OrderWarrantyScreen::refreshCoverage(int index) {
  if (!_itemList) return;
  _itemList->itemModel()->setCoverage(index, coverageLines(index));
  if (_itemList->liveField() && _itemList->liveRow() == index) configureField(_itemList->liveField(), index);
}

// Called by the item list to set up its live field for a row, and by refreshCoverage() when that
// row's choice changes. It must therefore set everything that depends on the row, since the same
// field may have served another one.
void OrderWarrantyScreen::configureField(EditInPlaceMultiSelectField* field, int index) {
  field->setTitle(QStringLiteral("Coverage"));
  field->setEmptyText(QStringLiteral("None"));
  field->setSearchHint(QStringLiteral("Search policies..."));
  field->setMaxLines(2);
  field->setOptions(warrantyVariants(_policies));
  QPointer<OrderWarrantyScreen> self(this);
  // The callbacks look the policy up when they are called, through a guarded pointer and with a
  // range check. A field that outlives the screen or holds an old position gets an empty label.
  field->setLabelOf([self](const QVariant& value) {
    const int at = value.toInt();
    return self && at >= 0 && at < self->_policies.size() ? self->_policies.at(at).displayName() : QString();
  });
  field->setSubLabelOf([self](const QVariant& value) -> std::optional<QString> {
    const int at = value.toInt();
    if (!self || at < 0 || at >= self->_policies.size()) return std::nullopt;
    return self->_policies.at(at).subtitle();
  });
  field->setIdOf([](const QVariant&) { return std::optional<QVariant>(); });
  field->setOnApply([this, index](QVariantList chosen) { return applyCoverage(index, std::move(chosen)); });
  field->setDisplayLines(coverageLines(index));
  // The selection is given as positions too: with policies A, B, C, a choice of C and A becomes 2,
  // 0. indexOf() uses the policies' own equality, so matching ids are enough, and a choice that is
  // not in the list is left out.
  QVariantList selected;
  for (const OrderWarrantyPolicy& policy : coverageFor(index)) {
    const int at = int(_policies.indexOf(policy));
    if (at >= 0) selected << QVariant(at);
  }
  field->setSelected(selected);
}

// Replaces the whole content. Choices and the loading, error, submitting and printing states live
// in members, so they survive; scroll positions and an open popover do not.
void OrderWarrantyScreen::rebuild() {
  _built = true;
  _mobile = AppLayout::isMobileView(AppLayout::viewSize(this));
  if (_content) {
    // Out of the tree at once, deleted later: a click on one of its buttons may be what runs this.
    _content->hide();
    _content->setParent(nullptr);
    _content->deleteLater();
  }
  // These refer to widgets of the old content. They are cleared before building because the new
  // content may not create all of them, and refreshControls() would otherwise work on the old
  // ones.
  _closers.clear();
  _itemList = nullptr;
  _printingNotice = nullptr;
  _registerButton = nullptr;

  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);

  // Assigned before the build functions run, as they use _content as the parent of their widgets.
  _content = new QWidget(this);
  auto* layout = new QVBoxLayout(_content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader(_mobile));
  if (_mobile) {
    layout->addWidget(buildItemsArea(true), 1);
  } else {
    auto* columns = new QWidget(_content);
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    // Stretch 4 to 6: in a window 1048 wide, margins and gap take 48, and the remaining 1000 are
    // shared as 400 and 600 unless a minimum width gets in the way.
    row->addWidget(buildSummary(), 4);
    row->addWidget(buildItemsArea(false), 6);
    layout->addWidget(columns, 1);
  }
  layout->addWidget(buildFooter(_mobile));
  _root->addWidget(_content);
  // New widgets start with their own defaults, so the current state is applied once everything
  // exists. A rebuild in the middle of a submission thus comes up with its buttons disabled.
  refreshControls();
  // The new item model was given the lines but not their coverage, so each row's choice is pushed
  // in here. Without an item list the calls return at once.
  for (int i = 0; i < int(_items.size()); ++i) refreshCoverage(i);
}

QWidget* OrderWarrantyScreen::buildHeader(bool mobile) {
  auto* bar = new QWidget(_content);
  bar->setObjectName(QStringLiteral("warrantyHeader"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(mobile ? 8 : 16, 10, 16, 10);
  layout->setSpacing(10);
  auto* closeButton = new QPushButton(bar);
  closeButton->setObjectName(QStringLiteral("warranty_close"));
  closeButton->setAccessibleName(QStringLiteral("Close"));
  closeButton->setFlat(true);
  closeButton->setCursor(Qt::PointingHandCursor);
  closeButton->setFixedSize(36, 36);
  auto* icon = new AppIconView(AppIcon::close, 22, closeButton);
  icon->setColor(ColorsConfig::dynamicTextPrimary());
  // The icon lies on top of the button and would otherwise take the clicks meant for it.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Centres the icon: (36 - 22) / 2 = 7.
  icon->move(7, 7);
  connect(closeButton, &QPushButton::clicked, this, &OrderWarrantyScreen::skip);
  _closers << closeButton;
  layout->addWidget(closeButton);
  auto* title = makeLabel(warrantyTitleOf(_order), LabelStyle(mobile ? 17 : 18, QFont::Bold), bar,
                          QStringLiteral("warranty_title"));
  warrantySelectable(title);
  layout->addWidget(title);
  layout->addWidget(new DatatableStatusPill(_order.status.value_or(QStringLiteral("Unknown")), std::nullopt, bar));
  layout->addStretch(1);
  return bar;
}

// Built for the desktop layout only. It shows the order as it was handed over, and apart from the
// printing notice nothing in it changes until the next rebuild.
QWidget* OrderWarrantyScreen::buildSummary() {
  auto* area = new QScrollArea(_content);
  area->setAccessibleName(QStringLiteral("Sale summary"));  // a Tab stop: a screen reader names it
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("warranty_summary"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 4, 0);
  layout->setSpacing(12);

  const QColor green(0x2E, 0x7D, 0x32);
  auto* banner = new QFrame(body);
  banner->setObjectName(QStringLiteral("warrantySuccess"));
  banner->setStyleSheet(QStringLiteral("#warrantySuccess{background:%1;border:1px solid %2;border-radius:10px;}")
                            .arg(ColorsConfig::withAlpha(green, 0.12).name(QColor::HexArgb), green.name()));
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(14, 12, 14, 12);
  auto* check = new AppIconView(AppIcon::checkCircle, 28, banner);
  check->setColor(green);
  bannerRow->addWidget(check);
  auto* bannerTexts = new QVBoxLayout;
  bannerTexts->setSpacing(2);
  bannerTexts->addWidget(warrantySelectable(makeLabel(QStringLiteral("Success"), LabelStyle(15, QFont::Bold).coloured(green), banner)));
  bannerTexts->addWidget(warrantySelectable(makeLabel(QStringLiteral("Order placed successfully"), LabelStyle(13).coloured(green), banner)));
  bannerRow->addLayout(bannerTexts, 1);
  layout->addWidget(banner);

  auto* notice = new QWidget(body);
  notice->setObjectName(QStringLiteral("warranty_printing"));
  auto* noticeRow = new QHBoxLayout(notice);
  noticeRow->setContentsMargins(4, 0, 4, 0);
  noticeRow->addWidget(new FieldSpinner(14, notice));
  noticeRow->addWidget(makeLabel(QStringLiteral("Printing\u2026"), LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), notice));
  noticeRow->addStretch(1);
  // Created whether or not printing is under way; refreshControls() decides on its visibility, at
  // the end of a rebuild and whenever the flag changes.
  _printingNotice = notice;
  layout->addWidget(notice);

  QFrame* details = warrantyCard(QStringLiteral("Details"), body);
  auto* detailsLayout = static_cast<QVBoxLayout*>(details->layout());
  detailsLayout->addWidget(warrantyPairRow(QStringLiteral("Date"), FormatHelper::dateTime(_order.createdAt), details));
  // A missing customer, a missing name and a name of blanks all end up as "Walk-in".
  QString customer = _order.customer ? _order.customer->name.value_or(QString()).trimmed() : QString();
  if (customer.isEmpty()) customer = QStringLiteral("Walk-in");
  detailsLayout->addWidget(warrantyPairRow(QStringLiteral("Customer"), customer, details));
  detailsLayout->addWidget(warrantyPairRow(QStringLiteral("Payment"), _order.paymentMethod.value_or(kWarrantyDash), details));
  const QString reference = _order.paymentReference.value_or(QString());
  if (!reference.trimmed().isEmpty()) detailsLayout->addWidget(warrantyPairRow(QStringLiteral("Pay Ref"), reference, details));
  detailsLayout->addWidget(warrantyPairRow(QStringLiteral("Cashier"), warrantyCashierName(_order), details));
  layout->addWidget(details);

  // All lines of the order, returned ones included, whereas _items holds the eligible ones. The
  // count in this card can therefore differ from the one above the warranty items.
  const std::vector<OrderItem> lines = _order.items.value_or(std::vector<OrderItem>());
  QFrame* itemsCard = warrantyCard(QStringLiteral("Items (%1)").arg(lines.size()), body);
  auto* itemsLayout = static_cast<QVBoxLayout*>(itemsCard->layout());
  if (lines.empty()) {
    itemsLayout->addWidget(makeLabel(QStringLiteral("No items"), LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), itemsCard));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const OrderItem& line = lines[i];
    if (i > 0) itemsLayout->addWidget(warrantyDivider(itemsCard));
    auto* row = new QWidget(itemsCard);
    row->setObjectName(QStringLiteral("warranty_order_line_%1").arg(i));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    LabelStyle nameStyle(13, QFont::DemiBold);
    // A returned line stays in the list, greyed and struck through with a tag beside it, and keeps
    // its price and total.
    if (line.isReturned) nameStyle.coloured(ColorsConfig::dynamicTextSecondary());
    QLabel* name = warrantySelectable(makeLabel(line.displayName(), nameStyle, row));
    if (line.isReturned) {
      QFont font = name->font();
      font.setStrikeOut(true);
      name->setFont(font);
    }
    nameRow->addWidget(name);
    if (line.isReturned) {
      nameRow->addWidget(makeLabel(QStringLiteral("RETURNED"), LabelStyle(10, QFont::Bold).coloured(QColor(0xEF, 0x6C, 0x00)), row,
                                   QStringLiteral("warranty_returned_%1").arg(i)));
    }
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    for (const QString& caption : orderWarrantyCaptions(line)) {
      texts->addWidget(warrantySelectable(makeLabel(caption, LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), row)));
    }
    texts->addWidget(warrantySelectable(makeLabel(QStringLiteral("x%1 \u00B7 %2").arg(orderWarrantyQuantity(line)).arg(FormatHelper::currency(warrantyUnitPrice(line))),
                                                  LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), row)));
    rowLayout->addLayout(texts, 1);
    rowLayout->addWidget(warrantySelectable(makeLabel(FormatHelper::currency(warrantyLineTotal(line)), LabelStyle(13, QFont::DemiBold), row)), 0, Qt::AlignTop);
    itemsLayout->addWidget(row);
  }
  layout->addWidget(itemsCard);

  QFrame* totals = warrantyCard(QStringLiteral("Totals"), body);
  auto* totalsLayout = static_cast<QVBoxLayout*>(totals->layout());
  // Falls back only when the subtotal is missing: no subtotal and an amount of 40 show 40, while a
  // stored subtotal of 0 stays 0.
  const double subtotal = _order.subTotal.value_or(_order.amount.value_or(0));
  totalsLayout->addWidget(warrantyPairRow(QStringLiteral("Subtotal"), FormatHelper::currency(subtotal), totals));
  const double discount = _order.discount.value_or(0);
  // The stored discount is a positive number and the minus sign is added for display. At 0 the row
  // is left out.
  if (discount > 0) {
    totalsLayout->addWidget(warrantyPairRow(QStringLiteral("Discount"), QStringLiteral("-") + FormatHelper::currency(discount), totals, 13,
                                            QFont::Normal, green));
  }
  totalsLayout->addWidget(warrantyDivider(totals));
  totalsLayout->addWidget(warrantyPairRow(QStringLiteral("Total"), FormatHelper::currency(_order.total.value_or(0)), totals, 16, QFont::Bold));
  totalsLayout->addWidget(warrantyPairRow(QStringLiteral("Paid"), FormatHelper::currency(_order.paymentReceived.value_or(0)), totals));
  const double change = _order.changeAmount.value_or(0);
  if (change > 0) {
    totalsLayout->addWidget(warrantyPairRow(QStringLiteral("Change"), FormatHelper::currency(change), totals, 13, QFont::Bold,
                                            ColorsConfig::dynamicPrimary()));
  } else {
    totalsLayout->addWidget(warrantyPairRow(QStringLiteral("Change"), FormatHelper::currency(change), totals));
  }
  layout->addWidget(totals);
  // Takes up spare height, so the cards stay at the top instead of being stretched in a tall
  // window.
  layout->addStretch(1);
  kit::setSeeThroughContent(area, body);
  return area;
}

// The order of the branches matters: loading hides an old error, and an error is shown even when
// there are no eligible lines. _itemList is set only in the last two branches and stays null
// otherwise.
QWidget* OrderWarrantyScreen::buildItemsArea(bool mobile) {
  auto* area = new QScrollArea(_content);
  area->setAccessibleName(QStringLiteral("Warranty registration"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("warranty_items"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(mobile ? 16 : 0, mobile ? 12 : 0, mobile ? 16 : 4, 12);
  layout->setSpacing(12);

  auto* heading = new QHBoxLayout;
  heading->addWidget(makeLabel(QStringLiteral("Warranty Items"), LabelStyle(16, QFont::Bold), body));
  heading->addWidget(makeLabel(warrantyItemCount(int(_items.size())), LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), body,
                               QStringLiteral("warranty_count")));
  heading->addStretch(1);

  if (_loading) {
    layout->addLayout(heading);
    auto* spinner = new FieldSpinner(28, body);
    spinner->setObjectName(QStringLiteral("warranty_loading"));
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (_error) {
    layout->addLayout(heading);
    layout->addWidget(makeLabel(*_error, LabelStyle(14).centred().wrapped(), body, QStringLiteral("warranty_error")));
    auto* retryButton = new OutlineButton(QStringLiteral("Retry"), [this] { retry(); }, body);
    retryButton->setObjectName(QStringLiteral("warranty_retry"));
    layout->addWidget(retryButton, 0, Qt::AlignHCenter);
  } else if (_items.empty()) {
    layout->addLayout(heading);
    layout->addWidget(makeLabel(QStringLiteral("No items to cover"), LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), body,
                                QStringLiteral("warranty_empty")));
  } else if (mobile) {
    layout->addLayout(heading);
    _itemList = new OrderWarrantyItemList(new OrderWarrantyItemModel(_items, true), true, {}, [this](int index) {
      // A tap can still arrive while a registration runs, and a new choice would no longer be part
      // of what was sent.
      if (_submitting) return;
      runDetached(pickCoverage(index), QStringLiteral("choosing the warranty coverage"));
    }, body);
    layout->addWidget(_itemList);
  } else {
    layout->addLayout(heading);
    QFrame* table = warrantyCard(QString(), body);
    auto* tableLayout = static_cast<QVBoxLayout*>(table->layout());
    auto* head = new QHBoxLayout;
    const LabelStyle headStyle = LabelStyle(12, QFont::Bold).coloured(ColorsConfig::dynamicTextSecondary());
    head->addWidget(makeLabel(QStringLiteral("Item"), headStyle, table), 5);
    head->addWidget(makeLabel(QStringLiteral("Qty"), headStyle, table), 1);
    head->addWidget(makeLabel(QStringLiteral("Coverage"), headStyle, table), 4);
    tableLayout->addLayout(head);
    // The opposite of the phone's call: a field setup and no tap callback, because on desktop the
    // live field opens the choice itself.
    _itemList = new OrderWarrantyItemList(
        new OrderWarrantyItemModel(_items, false), false,
        [this](EditInPlaceMultiSelectField* field, int index) { configureField(field, index); }, {}, table);
    tableLayout->addWidget(_itemList);
    layout->addWidget(table);
  }
  layout->addStretch(1);
  kit::setSeeThroughContent(area, body);
  return area;
}

QWidget* OrderWarrantyScreen::buildFooter(bool mobile) {
  auto* bar = new QWidget(_content);
  bar->setObjectName(QStringLiteral("warrantyFooter"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(16, 10, 16, 12);
  layout->setSpacing(12);
  auto* skipButton = new OutlineButton(QStringLiteral("Skip"), [this] { skip(); }, bar);
  skipButton->setObjectName(QStringLiteral("warranty_skip"));
  // Joins the header's close button in _closers, so both ways out are disabled during a
  // submission. The Register button is kept apart because it is also disabled while policies load.
  _closers << skipButton;
  auto* registerButton =
      new PrimaryButton(mobile ? QStringLiteral("Register") : QStringLiteral("Register Warranties"), [this] { submit(); }, bar);
  registerButton->setObjectName(QStringLiteral("warranty_register"));
  _registerButton = registerButton;
  constexpr double kFill = std::numeric_limits<double>::infinity();
  skipButton->setButtonWidth(kFill);
  registerButton->setButtonWidth(kFill);
  // On desktop the shares are 3, 1 and 2: of 600 free pixels 300 stay empty on the left, Skip gets
  // 100 and Register 200. Phones drop the empty part, so the buttons share the full width 1 to 2.
  if (!mobile) layout->addStretch(3);
  layout->addWidget(skipButton, 1);
  layout->addWidget(registerButton, 2);
  return bar;
}

}  // namespace tavoro
