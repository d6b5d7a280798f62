/*
 * Lets the user pick the customer for a checkout and closes its route with the choice. The
 * checkout controller holds the shared state (customer list, loading flag, search text); the page
 * changes it through the controller and redraws when its signals arrive. Customers are painted
 * rows of a list view over a model that copies the controller's list, while the walk-in entry and
 * the loading placeholders are real card widgets with the same measures. Each choice, also of a
 * newly created customer, leaves through _selectCustomer, which ends the page.
 */
#include "screens/counter/checkout/customer_picker/customer_picker_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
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
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace rules = checkout_rules;

namespace {

const QString kCustomerSearchHint = QStringLiteral("Search by name, phone or email...");

// The painted card's measures, those of `CheckoutCustomerCard`'s layout.
constexpr int kCustomerCardPadLeft = 12;
constexpr int kCustomerCardPadRight = 8;
constexpr int kCustomerCardPadV = 10;
constexpr int kCustomerCardSpacing = 12;
constexpr int kCustomerAvatar = 40;
constexpr int kCustomerChevron = 20;
constexpr int kCustomerLineGap = 2;

// Without a pixel size the base size stays. sizeHint and paint both get their text fonts through
// these helpers, so a row is measured with the fonts it is drawn in.
QFont customerCardFont(const QFont& base, std::optional<int> pixelSize, QFont::Weight weight) {
  QFont font = base;
  if (pixelSize) font.setPixelSize(*pixelSize);
  font.setWeight(weight);
  return font;
}

QFont customerTitleFont(const QFont& base) { return customerCardFont(base, std::nullopt, QFont::DemiBold); }
QFont customerAvatarFont(const QFont& base) { return customerCardFont(base, std::nullopt, QFont::Bold); }
QFont customerCodeFont(const QFont& base) {
  QFont font = customerCardFont(base, 12, QFont::Medium);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  return font;
}
QFont customerSubtitleFont(const QFont& base) { return customerCardFont(base, 12, QFont::Normal); }

// The height of the text column: title, then the code and subtitle lines that are shown.
int customerTextsHeight(const QFont& base, bool hasCode, bool hasSubtitle) {
  // A line that is not shown adds neither its height nor its gap. With line heights of 16, 14 and
  // 14 pixels, all three lines take 16 + 2 + 14 + 2 + 14 = 48, and a title alone takes 16.
  int height = QFontMetrics(customerTitleFont(base)).height();
  if (hasCode) height += kCustomerLineGap + QFontMetrics(customerCodeFont(base)).height();
  if (hasSubtitle) height += kCustomerLineGap + QFontMetrics(customerSubtitleFont(base)).height();
  return height;
}

}  // namespace

// ---- painted customer rows ----

CheckoutCustomerModel::CheckoutCustomerModel(CheckoutController* cc, QObject* parent)
    : QAbstractListModel(parent), _cc(cc) {
  if (!cc) return;
  // A copy, not a reference: rows keep answering from the old list until the reset below swaps it,
  // whatever the controller does to its own list in between.
  _customers = cc->customers();
  connect(cc, &CheckoutController::customersChanged, this, [this] {
    // The swap has to sit between the begin and end calls, because a view drops its stored indexes
    // and asks for the rows again on a reset. The view's current row is lost with them.
    beginResetModel();
    _customers = _cc ? _cc->customers() : QList<Customer>();
    endResetModel();
  });
}

int CheckoutCustomerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_customers.size());
}

// The one bounds check for rows: an invalid index has row -1 and so ends up here as an empty
// result, which data and _choose both test.
std::optional<Customer> CheckoutCustomerModel::customerAt(int row) const {
  if (row < 0 || row >= _customers.size()) return std::nullopt;
  return _customers.at(row);
}

QVariant CheckoutCustomerModel::data(const QModelIndex& index, int role) const {
  const std::optional<Customer> customer = customerAt(index.row());
  if (!customer || index.parent().isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case titleRole:
      return customer->name.value_or(QString());
    case ListRoles::automationId:
      return QStringLiteral("customer_card_") + customer->id.toText();
    // Screen readers get the card as one phrase with the empty parts left out: a name and a
    // subtitle without a code read as "name, subtitle". A customer with none of the three is still
    // announced, as "Customer".
    case Qt::AccessibleTextRole: {
      QStringList parts{customer->name.value_or(QString())};
      if (const auto code = rules::customerCodeLine(*customer)) parts << *code;
      if (const auto subtitle = rules::customerSubtitle(*customer)) parts << *subtitle;
      parts.removeAll(QString());
      return parts.isEmpty() ? QStringLiteral("Customer") : parts.join(QStringLiteral(", "));
    }
    case avatarRole:
      return rules::customerInitial(*customer);
    case codeRole:
      return rules::customerCodeLine(*customer).value_or(QString());
    case subtitleRole:
      return rules::customerSubtitle(*customer).value_or(QString());
    case customerIdRole:
      return customer->id.toText();
    default:
      return {};
  }
}

QHash<int, QByteArray> CheckoutCustomerModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(avatarRole, "avatar");
  names.insert(titleRole, "title");
  names.insert(codeRole, "code");
  names.insert(subtitleRole, "subtitle");
  names.insert(customerIdRole, "customerId");
  return names;
}

// The height covers the padding and the taller of avatar and text. With 48 pixels of text a row
// needs 2 × 10 + 48 = 68; with only a title of 16 the avatar wins and it needs 2 × 10 + 40 = 60.
// Each row but the last also carries the gap to the next card.
QSize CheckoutCustomerCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool hasCode = !index.data(CheckoutCustomerModel::codeRole).toString().isEmpty();
  const bool hasSubtitle = !index.data(CheckoutCustomerModel::subtitleRole).toString().isEmpty();
  int height = 2 * kCustomerCardPadV + std::max(kCustomerAvatar, customerTextsHeight(option.font, hasCode, hasSubtitle));
  if (index.row() + 1 < index.model()->rowCount()) height += gap;
  return {option.rect.width(), height};
}

void CheckoutCustomerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QRect card = option.rect;
  // Takes off the gap that sizeHint added, so the border surrounds the card alone. Both use the
  // same last-row test; if they differed, the final card would be too tall or cut short.
  if (index.row() + 1 < index.model()->rowCount()) card.setBottom(card.bottom() - gap);
  QPainterPath outline;
  // Half a pixel inwards puts the one-pixel pen on pixel centres, which keeps the straight edges
  // sharp and the border inside the card.
  outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter->setPen(QPen(QColor(128, 128, 128, 60), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(outline);

  const QPalette& palette = option.palette;
  // QRect::center rounds down for an even height, hence the + 1. In a card 60 high starting at 0,
  // center().y() is 29 and the avatar's top is 29 - 20 + 1 = 10, leaving 10 pixels above and
  // below.
  const QRect avatar(card.left() + kCustomerCardPadLeft, card.center().y() - kCustomerAvatar / 2 + 1, kCustomerAvatar,
                     kCustomerAvatar);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(37, 99, 235, 31));
  painter->drawEllipse(avatar);
  painter->setFont(customerAvatarFont(option.font));
  painter->setPen(palette.color(QPalette::Highlight));
  painter->drawText(avatar, Qt::AlignCenter, index.data(CheckoutCustomerModel::avatarRole).toString());

  const QRect chevron(card.right() + 1 - kCustomerCardPadRight - kCustomerChevron,
                      card.center().y() - kCustomerChevron / 2 + 1, kCustomerChevron, kCustomerChevron);
  painter->setFont(AppIcons::font(kCustomerChevron));
  painter->setPen(palette.color(QPalette::WindowText));
  painter->drawText(chevron, Qt::AlignCenter, AppIcons::glyph(AppIcon::chevronRight));

  const QString title = index.data(CheckoutCustomerModel::titleRole).toString();
  const QString code = index.data(CheckoutCustomerModel::codeRole).toString();
  const QString subtitle = index.data(CheckoutCustomerModel::subtitleRole).toString();
  const int left = avatar.right() + 1 + kCustomerCardSpacing;
  // The text runs between avatar and chevron with 12 pixels of space on either side. In a card 500
  // wide the chevron starts at 500 - 8 - 20 = 472, left is 51 + 1 + 12 = 64, and the width is 472
  // - 12 - 64 = 396. A very narrow view would make this negative, so it stops at 0.
  const int width = std::max(0, chevron.left() - kCustomerCardSpacing - left);
  int y = card.center().y() + 1 - customerTextsHeight(option.font, !code.isEmpty(), !subtitle.isEmpty()) / 2;
  // Draws one line and moves y down past it by the same amounts customerTextsHeight counts; the
  // block stays centred only while the two agree. Text that is too wide ends in an ellipsis.
  auto line = [&](const QString& text, const QFont& font, const QColor& colour) {
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QRect(left, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(text, Qt::ElideRight, width));
    y += metrics.height() + kCustomerLineGap;
  };
  line(title, customerTitleFont(option.font), palette.color(QPalette::WindowText));
  if (!code.isEmpty()) line(code, customerCodeFont(option.font), palette.color(QPalette::WindowText));
  if (!subtitle.isEmpty()) line(subtitle, customerSubtitleFont(option.font), palette.color(QPalette::Mid));
  painter->restore();
}

CheckoutCustomerList::CheckoutCustomerList(CheckoutController* cc, QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("customer_picker_results"));
  _model = new CheckoutCustomerModel(cc, this);
  setModel(_model);
  setItemDelegate(new CheckoutCustomerCardDelegate(this));
  // Enter, Return or Space choose the current customer, as a click does.
  kit::setUpPaintedList(
      this, {.verticalScrollBar = false,
             .keys = kit::PaintedListKeys{.radius = 12, .markRect = [](const QModelIndex& index, const QRect& rect) {
                                            QRect card = rect;
                                            if (index.row() + 1 < index.model()->rowCount())
                                              card.setBottom(card.bottom() - CheckoutCustomerCardDelegate::gap);
                                            return card;
                                          }}});
  viewport()->setCursor(Qt::PointingHandCursor);
  // The list is not meant to scroll by itself: _fitHeight makes it as tall as its rows, and the
  // page's scroll area moves the whole content.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(this, &QAbstractItemView::clicked, this, &CheckoutCustomerList::_choose);
  connect(_model, &QAbstractItemModel::modelReset, this, &CheckoutCustomerList::_fitHeight);
  _fitHeight();
}

QSize CheckoutCustomerList::sizeHint() const { return {320, height()}; }

// Sums the delegate's height for each row at the present width and fixes the widget to it; an
// empty model gives 0. It runs at construction and after each model reset, when the set of rows
// may have changed.
void CheckoutCustomerList::_fitHeight() {
  QStyleOptionViewItem option;
  option.initFrom(this);
  option.rect = QRect(0, 0, contentsRect().width(), 0);
  int height = 0;
  for (int row = 0; row < _model->rowCount(); ++row) {
    height += itemDelegate()->sizeHint(option, _model->index(row)).height();
  }
  setFixedHeight(height);
  updateGeometry();
}

void CheckoutCustomerList::_choose(const QModelIndex& index) {
  if (const std::optional<Customer> customer = _model->customerAt(index.row())) emit customerChosen(*customer);
}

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
  // These figures must stay equal to the kCustomerCard constants above, or the walk-in card and
  // the painted customers would no longer line up.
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
// isVisibleTo asks whether the label would show once the card does; isVisible would be false for a
// card not yet on screen and hide a code that is present.
QString CheckoutCustomerCard::codeText() const { return _code->isVisibleTo(this) ? _code->text() : QString(); }
QString CheckoutCustomerCard::subtitleText() const {
  return _subtitle->isVisibleTo(this) ? _subtitle->text() : QString();
}

// A press grabs the mouse, so the release arrives even when the pointer has left the card; the
// rect test lets the user cancel by dragging away. The callback comes last because it may close
// the page around this card.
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

  // Walk-in means a selection with no customer in it, so the entry exists only where the sale can
  // do without one; otherwise a note takes its place.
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
  // Built before the page connects to customersChanged: direct connections run in the order they
  // were made, so the model has its new rows by the time _refreshResults shows the list.
  _list = new CheckoutCustomerList(_cc, content);
  connect(_list, &CheckoutCustomerList::customerChosen, this,
          [this](const Customer& customer) { _selectCustomer(customer); });
  column->addWidget(_list);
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
    // Set before the first refresh below, so the page opens with placeholders and not with the
    // empty message.
    _cc->setLoadingCustomers(true);
    // Tying the timer to this page drops the call if the page is destroyed first; the controller
    // is tested again because it too may be gone when the event loop gets here.
    QTimer::singleShot(0, this, [this] {
      if (_cc) runDetached(_cc->loadCustomers(_cc.data()), QStringLiteral("loading customers"));
    });
  }
  _refreshAppBar();
  _refreshResults();
}

// There are two levels of result: an empty optional means the page was closed without a choice,
// while a CustomerSelection with no customer inside means walk-in. Callers have to keep the two
// apart.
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

// Rebuilds _results from nothing: loading fills it with placeholders, an empty customer list gets
// a message, and otherwise it stays empty while _list shows the rows. Loading is tested before
// emptiness, so the message does not appear while a request runs.
void CustomerPickerPage::_refreshResults() {
  while (QLayoutItem* item = _results->takeAt(0)) {
    // takeAt hands over the layout item, but the widget still belongs to its parent, so each is
    // released separately. deleteLater waits for the event loop, which matters when the refresh
    // starts from a handler of that very widget.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  _list->setVisible(_cc && !_cc->isLoadingCustomers() && !_cc->customers().isEmpty());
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
  }
}

// Awaits the keyword screen, handing it the present text. Closing it without a keyword changes
// nothing, while an empty keyword still counts as an answer and opens the box.
QCoro::Task<void> CustomerPickerPage::_openSearch() {
  QPointer<CustomerPickerPage> self{this};
  const QString current = _cc ? _cc->customerSearchText() : QString();
  const std::optional<QString> keyword =
      co_await KeywordSearchScreen::open(this, kCustomerSearchHint, kCustomerSearchHint, current);
  // self is tested first, because _cc is a member and must not be read once the page is gone.
  if (!self || !keyword || !_cc) co_return;
  // Raised before the text is set: customerSearchTextChanged runs _refreshAppBar, which reads this
  // flag to choose between title and search box.
  _searchOpen = true;
  _cc->setCustomerSearchText(*keyword);
  _refreshAppBar();
  _cc->onCustomerSearchChanged(_cc.data(), *keyword);
}

// The flag drops before the text is cleared, for the same reason as in _openSearch. Both the clear
// button and the toggle's close icon end up here, so clearing the text also closes the box.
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

// The value is always a CustomerSelection, matching the type that open awaits; std::any would not
// give it back as any other. Passing nullopt records walk-in.
void CustomerPickerPage::_selectCustomer(const std::optional<Customer>& customer) {
  closeRouteOf(this, std::any(CustomerSelection{customer}));
}

// Opens the form over the picker with e-mail optional, also when a customer is required. Closing
// the form without saving leaves the picker as it was.
QCoro::Task<void> CustomerPickerPage::_createCustomer() {
  QPointer<CustomerPickerPage> self{this};
  if (!_cc) co_return;
  const std::optional<Customer> created = co_await showCreateCustomerSheet(this, _cc.data(), false);
  if (!self || !created || !_cc) co_return;
  // Order matters: the controller learns of the new customer and selects it first, and
  // _selectCustomer closes the page last, after which nothing here touches a member.
  _cc->prependCustomer(*created);
  _cc->selectCustomer(*created);
  _selectCustomer(*created);
}

}  // namespace tavoro
