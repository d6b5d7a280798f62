/*
 * Shows one purchase order as a full page and turns presses into calls on its controller, which
 * holds the state and makes the requests. The controller's signals queue one `_sync` pass, which
 * brings the title, edit form, app bar actions, bottom bar, body and busy look into line with that
 * state, so handlers change the controller and leave the widgets to the pass. Actions and content
 * are rebuilt when a key or a stale mark says that they differ from what is shown. Leaving the
 * page goes through `_close`, which hands the list a flag telling whether to read the order again.
 */
#include "screens/admin/purchase_orders/purchase_order_details/purchase_order_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_sheet.h"
#include "screens/admin/purchase_orders/widgets/purchase_order_document.h"
#include "screens/admin/purchase_orders/widgets/purchase_order_print.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QWidgetAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The receive form's call: the controller's receipt, false once the page (and it) has gone.
QCoro::Task<bool> poDetailsReceiveThrough(QPointer<PurchaseOrderDetailsController> controller, Json lines) {
  // The pointer is tested at the time of the call, because the sheet may send long after it was
  // opened. False tells the form that nothing was booked.
  if (!controller) co_return false;
  co_return co_await controller->_receive(std::move(lines));
}

// Built while the program starts, so the route name is known before a navigation asks for it.
const PageRegistration kPurchaseOrderDetailsPage(
    QStringLiteral("PurchaseOrderDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      // An argument that was not given is kept apart from one that is empty: only the missing one
      // becomes `nullopt` and lets the title fall back to "Purchase Order".
      const QVariant reference = route.argument(QStringLiteral("reference"));
      std::optional<QString> routeReference;
      if (reference.isValid()) routeReference = reference.toString();
      return new PurchaseOrderDetailsScreen(route.argument(QStringLiteral("purchaseOrderId")).toString(),
                                            routeReference, parent);
    });

// Stands for a missing person or date here, and `_subtitleText` compares the supplier's name with
// it.
const QString kPoDetailsDash = QStringLiteral("\u2014");

// `fromRgba` keeps the alpha byte of the constant, which the plain `QColor(QRgb)` constructor
// would drop.
QColor poDetailsRed() { return QColor::fromRgba(PurchaseOrderDetailsScreen::kDeleteRed); }

// The vertical rule between the app bar's actions and its icons: 1 × 22 px, 8 px clear each side.
class PoDetailsBarDivider : public QWidget {
 public:
  PoDetailsBarDivider() {
    setObjectName(QStringLiteral("purchase_order_details_bar_divider"));
    // 17 = 8 clear + 1 line + 8 clear; `paintEvent` draws the line at x = 8, so the two must
    // change together.
    setFixedSize(17, 22);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour is read at each paint, so a repaint is enough to pick up another theme.
    painter.fillRect(QRect(8, 0, 1, height()), ColorsConfig::dynamicBorder());
  }
};

// One entry of the phone menu: an 18 px icon, 12 px, the 14 px medium label, 44 px high; the
// entry's colour (red for Delete) on both icon and label.
class PoDetailsMenuRow : public PressArea {
 public:
  // The label is painted by hand, so the accessible name is set as well for screen readers.
  PoDetailsMenuRow(const ActionMenuItem& item, QWidget* parent) : PressArea(parent), _item(item) {
    setObjectName(QStringLiteral("purchase_order_details_menu_") + item.value);
    setAccessibleName(item.label);
    setText(item.label);
    setFixedHeight(44);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
  }

  // 16 + 18 + 12 = 46 is the x at which `paintEvent` starts the label. A label 60 px wide gives 16
  // + 18 + 12 + 60 + 24 = 130 px. Painting reserves only 16 px on the right, which leaves 8 px
  // spare, so the label is not cut at its preferred width.
  QSize sizeHint() const override { return {16 + 18 + 12 + kit::textWidth(_font(), _item.label) + 24, 44}; }
  QColor color() const { return _item.color.value_or(ColorsConfig::dynamicTextPrimary()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keyboard focus gets the same tint as the mouse, so the row that a key press would choose can
    // be seen.
    if (underMouse() || hasFocus()) painter.fillRect(rect(), ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.12));
    const QColor tone = color();
    // Centred by height: (44 - 18) / 2 = 13 px from the top. The pixmap is asked for at the
    // screen's pixel ratio so that it stays sharp on dense displays.
    painter.drawPixmap(QPointF(16, (height() - 18) / 2.0), AppIcons::pixmap(_item.icon, 18, tone, devicePixelRatioF()));
    painter.setFont(_font());
    painter.setPen(tone);
    painter.drawText(QRectF(46, 0, width() - 46 - 16, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     _item.label);
  }

 private:
  // Used for both measuring and painting; a different font in either place would make the width
  // from `sizeHint` wrong.
  static QFont _font() {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
  }

  // A copy, because the list from `_overflowItems` is gone once the menu has been filled while the
  // row lives on.
  ActionMenuItem _item;
};

LabeledDetailRow* poDetailsRow(const QString& label, const QString& value, int labelWidth) {
  return new LabeledDetailRow(label, value, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary(),
                              {.labelWidth = labelWidth});
}

// No user and a user whose name is blank after trimming both give the dash, so the row never shows
// an empty value.
QString poDetailsPerson(const std::optional<PurchaseOrderUser>& user) {
  const QString name = user ? user->fullName().trimmed() : QString();
  return name.isEmpty() ? kPoDetailsDash : name;
}

// An unset date gives the dash and is not passed to the formatter.
QString poDetailsDate(const std::optional<QDateTime>& value) {
  return value ? FormatHelper::dateMedium(value) : kPoDetailsDash;
}

// The texts of the three phone cards, so that the placeholder and the order are one layout.
struct PoDetailsCardTexts {
  // Goes to the status pill as it stands, as the trailing part of the "Summary" card.
  QString status;
  QList<std::pair<QString, QString>> summary;
  // Shown in the "Items" title. It is set apart from `items`, so the placeholder, which leaves it
  // at 0, reads "Items (0)" above its three rows.
  qint64 itemCount = 0;
  QList<LineTile> items;
  QList<std::pair<QString, QString>> totals;
  // The placeholder's three rows as labels, so that its bones cover them (the loaded lines are
  // painted by one view).
  bool labelRows = false;
};

// A placeholder line row: the tile's texts as labels, left and right.
QWidget* poDetailsLabelRow(const LineTile& tile) {
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  // The same insets as the padding of the `LineTileListView` in `poDetailsCards`; if they differ,
  // the lines jump when the order replaces the placeholder.
  layout->setContentsMargins(16, 12, 16, 12);
  auto* left = new QVBoxLayout();
  left->setSpacing(2);
  for (const LineTileText& text : tile.texts)
    left->addWidget(makeLabel(text.text, LabelStyle(text.pixelSize, text.weight).coloured(text.color)));
  layout->addLayout(left, 1);
  auto* right = new QVBoxLayout();
  right->setSpacing(2);
  // Both right-hand texts are optional in a tile, so each is tested before it is read.
  if (tile.trailing)
    right->addWidget(makeLabel(tile.trailing->text, LabelStyle(tile.trailing->pixelSize, tile.trailing->weight)
                                                        .aligned(Qt::AlignRight)
                                                        .coloured(tile.trailing->color)));
  if (tile.end)
    right->addWidget(
        makeLabel(tile.end->text, LabelStyle(tile.end->pixelSize).aligned(Qt::AlignRight).coloured(tile.end->color)));
  // Takes up the spare height, so the amounts stay level with the first text on the left when that
  // side is taller.
  right->addStretch(1);
  layout->addLayout(right);
  return row;
}

// The layout is installed on `holder`, which must not have one yet: Qt refuses a second layout on
// the same widget. Margins start at 0, and callers that need an inset set it afterwards.
QVBoxLayout* poDetailsColumn(QWidget* holder, int spacing = 0) {
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

// Serves both the loaded lines and the placeholder's, so the two cannot drift apart in sizes or
// order. `row` only makes the tile's id unique, for example "purchase_order_item_row_0" for the
// first line.
LineTile poDetailsItemTile(int row, const QString& name, const QString& sku, const QString& received,
                           const QString& total, const QString& each) {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  LineTile tile{.id = QStringLiteral("purchase_order_item_row_%1").arg(row), .trailingTop = true};
  tile.texts << LineTileText{.name = QStringLiteral("purchase_order_item_name"), .text = name, .pixelSize = 14,
                             .weight = QFont::DemiBold, .color = primary, .maxLines = 2};
  // A line without a sku gets no text for it, rather than an empty row between the name and the
  // received count.
  if (!sku.isEmpty())
    tile.texts << LineTileText{.name = QStringLiteral("purchase_order_item_sku"), .text = sku, .pixelSize = 12, .color = muted};
  tile.texts << LineTileText{.name = QStringLiteral("purchase_order_item_received"), .text = received, .pixelSize = 12,
                             .color = muted};
  // `end` carries the quantity and unit price, `trailing` the line's total. `poDetailsLabelRow`
  // puts the total above the other, whatever the order in which they are set here.
  tile.end = LineTileText{.name = QStringLiteral("purchase_order_item_each"), .text = each, .pixelSize = 12, .color = muted};
  tile.trailing = LineTileText{.name = QStringLiteral("purchase_order_item_total"), .text = total, .pixelSize = 14,
                               .weight = QFont::DemiBold, .color = primary};
  return tile;
}

// Takes only finished texts and knows nothing of the order, which is what lets the skeleton share
// it. The widgets are created without a parent and get one as they are put into cards and layouts.
QWidget* poDetailsCards(const PoDetailsCardTexts& texts) {
  auto* holder = new QWidget();
  QVBoxLayout* column = poDetailsColumn(holder, 12);

  std::vector<QWidget*> summaryRows;
  // The label column is 170 px here and 130 px under "Totals", as the longest label, "Expected
  // Delivery Date", is in this card.
  for (const auto& [label, value] : texts.summary) summaryRows.push_back(poDetailsRow(label, value, 170));
  auto* summary = new SectionCard(new LabeledDetailRows(summaryRows),
                                  {.title = QStringLiteral("Summary"), .trailing = new DatatableStatusPill(texts.status)});
  summary->setObjectName(QStringLiteral("purchase_order_summary_card"));
  column->addWidget(summary);

  auto* lines = new QWidget();
  QVBoxLayout* linesColumn = poDetailsColumn(lines);
  // Tested before the empty case: placeholder rows are labels, while real lines go to the painted
  // view, and an order without lines gets a sentence in place of a bare card.
  if (texts.labelRows) {
    for (const LineTile& tile : texts.items) linesColumn->addWidget(poDetailsLabelRow(tile));
  } else if (texts.items.isEmpty()) {
    QLabel* none = makeLabel(QStringLiteral("No items on this order."),
                             LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), lines,
                             QStringLiteral("purchase_order_no_items"));
    none->setContentsMargins(16, 12, 16, 12);
    linesColumn->addWidget(none);
  } else {
    // One painted view for all lines: no widget per line.
    auto* view = new LineTileListView({.frame = LineTileFrame::divided, .padding = QMargins(16, 12, 16, 12)});
    view->setObjectName(QStringLiteral("purchase_order_item_list"));
    view->setTiles(texts.items);
    linesColumn->addWidget(view);
  }
  auto* items = new SectionCard(lines, {.title = QStringLiteral("Items (%1)").arg(texts.itemCount)});
  items->setObjectName(QStringLiteral("purchase_order_items_card"));
  column->addWidget(items);

  std::vector<QWidget*> totalRows;
  for (const auto& [label, value] : texts.totals) totalRows.push_back(poDetailsRow(label, value, 130));
  auto* totals = new SectionCard(new LabeledDetailRows(totalRows), {.title = QStringLiteral("Totals")});
  totals->setObjectName(QStringLiteral("purchase_order_totals_card"));
  column->addWidget(totals);
  return holder;
}

// A see-through scroll area over `content`, inset 16, 16, 16, 24.
QScrollArea* poDetailsScroll(QWidget* content, const QString& name) {
  auto* inset = new QWidget();
  QVBoxLayout* column = poDetailsColumn(inset);
  // Replaces the zero margins that `poDetailsColumn` has just set.
  column->setContentsMargins(16, 16, 16, 24);
  column->addWidget(content);
  // The scroll area grows its content to at least the height of the viewport. The stretch takes
  // that extra height, so short content stays at the top and is not pulled apart.
  column->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(name);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  kit::setSeeThroughContent(scroll, inset);
  return scroll;
}

// Empties a layout together with its widgets. `takeAt` hands each item to the caller, and deleting
// an item does not delete its widget, so both are dealt with here.
void poDetailsClear(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // `deleteLater` leaves the widget a child of its parent until the event loop runs. Hiding it
      // takes it off the screen at once and lets the name lists, which skip hidden widgets, pass
      // over it.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace

PurchaseOrderDetailsScreen::PurchaseOrderDetailsScreen(QString orderId, std::optional<QString> reference,
                                                       QWidget* parent)
    : QWidget(parent), _routeReference(std::move(reference)) {
  // The order of this constructor matters: the controller comes before the title that reads it,
  // and the widgets and signal connections come before the first `_sync`, which touches nearly all
  // of them.
  setObjectName(QStringLiteral("purchase_order_details_screen"));
  kit::followPageBackground(this);
  // A child of the page, so its lifetime ends with the page's; the destructor takes care that the
  // views go first.
  _controller = new PurchaseOrderDetailsController(std::move(orderId), this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // Callbacks hold this weak pointer and test it, so one that is called after the page has gone
  // does nothing.
  QPointer<PurchaseOrderDetailsScreen> self(this);

  // App bar: back, the title, the actions, the assistant.
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  // Goes through `_handlePop` and not straight to `_close`, because back during editing first ends
  // the editing.
  _back = new AppBackButton([self] {
    if (self) self->_handlePop();
  }, primary);
  _back->setObjectName(QStringLiteral("purchase_order_details_back"));
  titleLayout->addWidget(_back);
  _title = new AppBarTitle(_titleText());
  _title->setObjectName(QStringLiteral("purchase_order_details_title"));
  titleLayout->addWidget(_title, 1);
  // Holds only the buttons that `_syncActions` rebuilds. The assistant's button stands beside it,
  // so clearing the slot or disabling its children for a running action does not touch that
  // button.
  _actionsSlot = new QWidget();
  _actionsSlot->setObjectName(QStringLiteral("purchase_order_details_actions"));
  auto* actionsRow = new QHBoxLayout(_actionsSlot);
  actionsRow->setContentsMargins(0, 0, 0, 0);
  actionsRow->setSpacing(8);
  _zelka = new AppZelkaButton(primary);
  _zelka->setObjectName(QStringLiteral("purchase_order_details_zelka"));
  SessionChrome::follow(_zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(titleRow, {_actionsSlot, _zelka}, primary);
  bar->setObjectName(QStringLiteral("purchase_order_details_app_bar"));

  // Body: the placeholder, not found, the failed load, the edit form, or the order.
  _body = new QStackedWidget();
  _body->setObjectName(QStringLiteral("purchase_order_details_body"));
  _skeleton = _skeletonBody();
  _body->addWidget(_skeleton);
  _notFound = makeLabel(kNotFound, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                        QStringLiteral("purchase_order_details_not_found"));
  _notFound->setAlignment(Qt::AlignCenter);
  _body->addWidget(_notFound);
  _failed = new QWidget();
  _failed->setObjectName(QStringLiteral("purchase_order_details_failed"));
  {
    QVBoxLayout* column = poDetailsColumn(_failed, 12);
    column->addStretch(1);
    column->addWidget(makeLabel(kLoadFailed, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary())),
                      0, Qt::AlignHCenter);
    auto* retry = new PrimaryButton(QStringLiteral("Retry"), [self] {
      // Starting a load sets the loading state, so the next pass swaps this page for the skeleton
      // and the button with it.
      if (self) runDetached(self->_controller->_load(), QStringLiteral("loading a purchase order"));
    });
    retry->setObjectName(QStringLiteral("purchase_order_details_retry"));
    retry->setLeadingIcon(AppIcon::refresh);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }
  _body->addWidget(_failed);
  // A lasting holder for a form that comes and goes: `_syncForm` puts a new form in when editing
  // starts and drops it when editing ends.
  _formHolder = new QWidget();
  _formHolder->setObjectName(QStringLiteral("purchase_order_details_form_holder"));
  _formLayout = poDetailsColumn(_formHolder);
  _formLayout->setContentsMargins(16, 16, 16, 24);
  _body->addWidget(_formHolder);

  // Under the body: the breadcrumb (desktop chrome) or the phone's bottom bar.
  auto* bottom = new QWidget();
  QVBoxLayout* bottomColumn = poDetailsColumn(bottom);
  _breadcrumb = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        // The list is made anew at each call, so the last crumb turns from "Details" into the
        // reference once the order is there.
        if (!self) return {};
        const AuthState* auth = Locator::instance().find<AuthState>();
        const QString fallback = QStringLiteral("Purchase Orders");
        // The session may give the module a label of its own; without an auth state the fixed name
        // is used.
        const QString module = auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), fallback) : fallback;
        const std::optional<PurchaseOrder>& order = self->_controller->order();
        return {{module,
                 [self] {
                   if (!self) return;
                   AppNavigation* navigation = AppNavigation::instance();
                   // A page opened on its own returns to its list; otherwise the crumb closes the
                   // page as back does (editing first ends editing), so its result is not lost.
                   if (navigation && !navigation->canPop()) navigation->go(basePath);
                   else self->_handlePop();
                 }},
                {order ? order->reference : QStringLiteral("Details"), {}}};
      },
      QStringLiteral("purchase_order_details_breadcrumb"));
  bottomColumn->addWidget(_breadcrumb);
  auto* barContent = new QWidget();
  // `_syncBottomBar` fills this layout, and `_applyBusy` and `_bottomBarNames` find the button
  // through its parent widget.
  _bottomLayout = poDetailsColumn(barContent, 8);
  _bottomLayout->setContentsMargins(16, 12, 16, 12);
  _bottomBar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), barContent);
  _bottomBar->setObjectName(QStringLiteral("purchase_order_details_bottom_bar"));
  bottomColumn->addWidget(_bottomBar);

  auto* scaffold = new AppScaffold({.appBar = bar, .body = _body, .bottomNavigationBar = bottom});
  poDetailsColumn(this)->addWidget(scaffold);

  // Only a new order makes the content stale. A plain state change, such as busy, runs a pass but
  // keeps the content widget.
  connect(_controller, &PurchaseOrderDetailsController::orderChanged, this, [this] {
    _contentStale = true;
    _scheduleSync();
  });
  connect(_controller, &PurchaseOrderDetailsController::stateChanged, this, &PurchaseOrderDetailsScreen::_scheduleSync);
  connect(_controller, &PurchaseOrderDetailsController::closeRequested, this, [this](bool result) { _close(result); });
  // Each pass asks anew whether the window has desktop chrome, so a change of window is handled by
  // running one.
  new kit::WindowWatch(this, [this] { _scheduleSync(); });
  // Colours passed in when widgets were built do not change by themselves: the label and bar are
  // recoloured here, the rest is marked for rebuilding.
  kit::onThemeChange(this, [this] {
    setLabelColor(_notFound, ColorsConfig::dynamicTextSecondary());
    _bottomBar->setColors(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder());
    // A real actions key holds separators, so an empty one cannot match and forces a rebuild. An
    // empty bottom key does match a hidden bar, where there is nothing to recolour.
    _actionsKey.clear();
    _bottomKey.clear();
    _contentStale = true;
    _scheduleSync();
  });
  // Run directly, not queued, so the first frame is already the skeleton: the controller starts
  // out as loading.
  _sync();
  // The first load after the first frame, while the page is still there.
  QTimer::singleShot(0, this, [self] {
    // The task has no one to await it here, so it is run detached, with a text that tells what it
    // was doing.
    if (self) runDetached(self->_controller->_load(), QStringLiteral("loading a purchase order"));
  });
}

// The controller is an earlier child than the scaffold, so leaving the children to the base
// destructor could delete it while the views still exist. Doing it here also means that this
// class's members are still alive. Only direct children are taken, since deleting one also deletes
// what is below it.
PurchaseOrderDetailsScreen::~PurchaseOrderDetailsScreen() {
  // The views that read the controller go before it does.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

// The loaded reference comes first, then the one the route brought, so the title can be right
// before the order has arrived. With neither it is the fixed text.
QString PurchaseOrderDetailsScreen::_titleText() const {
  if (_controller && _controller->order()) return _controller->order()->reference;
  if (_routeReference) return *_routeReference;
  return QStringLiteral("Purchase Order");
}

// A supplier name that is just the dash gives no subtitle, so the title does not stand over a lone
// dash.
QString PurchaseOrderDetailsScreen::_subtitleText() const {
  if (!_controller || !_controller->order()) return {};
  const QString supplier = _controller->order()->supplierName();
  return supplier == kPoDetailsDash ? QString() : supplier;
}

// Any loaded order can be printed, while edit and delete need `canEdit`. An editable order gives
// Edit, Print, Delete, and another gives Print alone.
std::vector<ActionMenuItem> PurchaseOrderDetailsScreen::_overflowItems() const {
  if (!_controller->order()) return {};
  std::vector<ActionMenuItem> items;
  const bool editable = _controller->canEdit();
  if (editable) items.push_back({QStringLiteral("edit"), QStringLiteral("Edit"), AppIcon::edit, std::nullopt});
  items.push_back({QStringLiteral("print"), QStringLiteral("Print"), AppIcon::print, std::nullopt});
  if (editable) items.push_back({QStringLiteral("delete"), QStringLiteral("Delete"), AppIcon::deleteBin, poDetailsRed()});
  return items;
}

// Names the actions on show, in the order of the slot's children; the desktop divider has an
// object name and so counts as one.
QStringList PurchaseOrderDetailsScreen::_appBarActionNames() const {
  QStringList names;
  for (QWidget* widget : _actionsSlot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!widget->isHidden() && !widget->objectName().isEmpty()) names << widget->objectName();
  if (AppZelkaButton::isVisible()) names << _zelka->objectName();
  return names;
}

QStringList PurchaseOrderDetailsScreen::_bottomBarNames() const {
  QStringList names;
  // With the bar hidden the list is empty, without looking at what the layout may still hold.
  if (_bottomBar->isHidden()) return names;
  for (QWidget* widget : _bottomLayout->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!widget->isHidden()) names << widget->objectName();
  return names;
}

// Several signals in a row lead to one pass: `_load` ends with `orderChanged` and then
// `stateChanged`, but the second finds a pass queued. The pass runs from the event loop, when the
// controller has finished its changes, so it does not see an order that is new while loading is
// still set. With the page as context, a queued call is dropped if the page goes first.
void PurchaseOrderDetailsScreen::_scheduleSync() {
  if (_syncQueued) return;
  _syncQueued = true;
  QMetaObject::invokeMethod(this, [this] { _sync(); }, Qt::QueuedConnection);
}

void PurchaseOrderDetailsScreen::_sync() {
  // Cleared first, so a change signalled during this pass queues another one and is not lost.
  _syncQueued = false;
  _syncTitle();
  // Before `_syncBody`, which shows the form only if it exists already.
  _syncForm();
  _syncActions();
  _syncBottomBar();
  _syncBody();
  // Last, because buttons that were rebuilt above start out enabled and would stay so during a
  // running action.
  _applyBusy();
}

void PurchaseOrderDetailsScreen::_syncTitle() { _title->setTexts(_titleText(), _subtitleText()); }

void PurchaseOrderDetailsScreen::_syncForm() {
  // Editing without an order counts as not editing, since the form is filled from the order.
  const bool editing = _controller->isEditing() && _controller->order();
  if (!editing) {
    // Leaving editing drops the form and what was typed into it.
    if (_form) {
      _form->hide();
      _form->deleteLater();
      // Cleared at once, so the next time editing starts a new form is made from the order as it
      // then is.
      _form = nullptr;
    }
    return;
  }
  // A form in use is kept across passes; making it again would lose what was typed, for example
  // when a save starts and sets busy.
  if (_form) return;
  _form = new PurchaseOrderForm(std::optional<PurchaseOrder>(*_controller->order()));
  _form->setObjectName(QStringLiteral("purchase_order_details_form"));
  _formLayout->addWidget(_form);
  PurchaseOrderFormController* form = _form->controller();
  QPointer<PurchaseOrderDetailsController> controller(_controller);
  // The form's saving counts as the controller's busy state, so the page's buttons are disabled by
  // the same path as for a lifecycle action.
  connect(form, &PurchaseOrderFormController::savingChanged, _controller,
          [controller](bool saving) {
            if (controller) controller->_setSaving(saving);
          });
  // `_onSaved` ends editing, and the queued pass then removes the form, so the form is not torn
  // down from within its own signal.
  connect(form, &PurchaseOrderFormController::saved, _controller, [controller] {
    if (controller) runDetached(controller->_onSaved(), QStringLiteral("reloading a saved purchase order"));
  });
}

// Desktop puts each action in the bar. A phone gets one menu button, and none while editing, when
// Save is in the bottom bar and back ends the editing.
void PurchaseOrderDetailsScreen::_syncActions() {
  const bool desktop = kit::hasDesktopChrome(this);
  const std::optional<PurchaseOrder>& order = _controller->order();
  const std::optional<PurchaseOrderLifecycleAction> step = _controller->lifecycleAction();
  const bool editing = _controller->isEditing() && order;
  const bool editable = _controller->canEdit();
  // Names what decides which buttons there are. A desktop page with an editable order that can be
  // approved gives "d|o||w|approve"; pressing Edit turns it into "d|o|e|w|approve". Anything new
  // that affects the buttons must be added here, or they will not be rebuilt when it changes.
  const QString key = QStringList{desktop ? QStringLiteral("d") : QStringLiteral("p"),
                                  order ? QStringLiteral("o") : QString(), editing ? QStringLiteral("e") : QString(),
                                  editable ? QStringLiteral("w") : QString(), step ? step->key : QString()}
                          .join(u'|');
  // With nothing changed the buttons stay as they are, so a pass does not replace one that is
  // being pressed or has the focus.
  if (key == _actionsKey) return;
  _actionsKey = key;
  QLayout* row = _actionsSlot->layout();
  poDetailsClear(row);
  QPointer<PurchaseOrderDetailsScreen> self(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  if (!desktop) {
    // The slot was cleared above, so returning here leaves it empty.
    if (!order || editing) return;
    auto* more = new CompactIconButton(AppIcon::moreVertical);
    more->setObjectName(QStringLiteral("purchase_order_details_more"));
    more->setToolTip(QStringLiteral("More actions"));
    more->setAccessibleName(QStringLiteral("More actions"));
    more->setIconColor(primary);
    connect(more, &QToolButton::clicked, this, [self, more] {
      if (self) self->_openOverflowMenu(more);
    });
    row->addWidget(more);
    return;
  }

  // While editing, only Cancel and Save are offered: the lifecycle step, print and delete would
  // act on the stored order and not on what is being typed.
  if (editing) {
    auto* cancel = new AppBarSecondaryAction(QStringLiteral("Cancel"), [self] {
      if (self) self->_controller->_cancelEditing();
    });
    cancel->setObjectName(QStringLiteral("purchase_order_details_cancel"));
    row->addWidget(cancel);
    auto* save = new AppBarPrimaryAction(QStringLiteral("Save"), [self] {
      if (self) self->_save();
    }, AppIcon::check);
    save->setObjectName(QStringLiteral("purchase_order_details_save"));
    row->addWidget(save);
    return;
  }
  if (editable) {
    auto* edit = new AppBarSecondaryAction(QStringLiteral("Edit"), [self] {
      if (self) self->_controller->_startEditing();
    }, AppIcon::edit);
    edit->setObjectName(QStringLiteral("purchase_order_details_edit"));
    row->addWidget(edit);
  }
  if (step) {
    // Copied because `step` ends with this call while the button's callback lives on.
    const QString stepKey = step->key;
    auto* lifecycle = new AppBarPrimaryAction(step->label, [self, stepKey] {
      if (self) self->_runLifecycle(stepKey);
    }, step->icon);
    lifecycle->setObjectName(QStringLiteral("purchase_order_details_") + stepKey);
    row->addWidget(lifecycle);
  }
  // Without an order there is neither a step nor an edit button, so the slot stays empty and no
  // divider stands alone.
  if (!order) return;
  row->addWidget(new PoDetailsBarDivider());
  auto* print = new CompactIconButton(AppIcon::print);
  print->setObjectName(QStringLiteral("purchase_order_details_print"));
  print->setToolTip(QStringLiteral("Print purchase order"));
  print->setAccessibleName(QStringLiteral("Print purchase order"));
  print->setIconColor(primary);
  connect(print, &QToolButton::clicked, this, [self] {
    if (self) self->_print();
  });
  row->addWidget(print);
  if (editable) {
    auto* remove = new CompactIconButton(AppIcon::deleteBin);
    remove->setObjectName(QStringLiteral("purchase_order_details_delete"));
    remove->setToolTip(QStringLiteral("Delete purchase order"));
    remove->setAccessibleName(QStringLiteral("Delete purchase order"));
    remove->setIconColor(poDetailsRed());
    connect(remove, &QToolButton::clicked, this, [self] {
      if (self) runDetached(self->_delete(), QStringLiteral("deleting a purchase order"));
    });
    row->addWidget(remove);
  }
}

// The foot of the page: the breadcrumb with desktop chrome, otherwise one full-width button,
// provided that the status offers a step.
void PurchaseOrderDetailsScreen::_syncBottomBar() {
  const bool desktop = kit::hasDesktopChrome(this);
  const std::optional<PurchaseOrderLifecycleAction> step = _controller->lifecycleAction();
  const bool editing = _controller->isEditing() && _controller->order();
  _breadcrumb->setVisible(desktop);
  // Run in each desktop pass, ahead of the key test below, so that the crumb follows a newly
  // loaded reference.
  if (desktop) _breadcrumb->sync();
  const bool showBar = !desktop && step.has_value();
  // Empty for a hidden bar, "save" while editing, otherwise the step's own key: "approve", "order"
  // or "receive". `step` is read only where `showBar` has shown that it has a value, and the
  // button code below relies on the same test.
  const QString key = showBar ? (editing ? QStringLiteral("save") : step->key) : QString();
  _bottomBar->setVisible(showBar);
  if (key == _bottomKey) return;
  _bottomKey = key;
  poDetailsClear(_bottomLayout);
  if (!showBar) return;
  QPointer<PurchaseOrderDetailsScreen> self(this);
  PrimaryButton* button = nullptr;
  if (editing) {
    button = new PrimaryButton(QStringLiteral("Save"), [self] {
      if (self) self->_save();
    });
    button->setObjectName(QStringLiteral("purchase_order_details_bottom_save"));
    button->setLeadingIcon(AppIcon::check);
  } else {
    // The status offers one step at most; each is a full-width button of its own.
    const QString stepKey = step->key;
    button = new PrimaryButton(step->label, [self, stepKey] {
      if (self) self->_runLifecycle(stepKey);
    });
    button->setObjectName(QStringLiteral("purchase_order_details_bottom_") + stepKey);
    button->setLeadingIcon(step->icon);
  }
  button->setButtonWidth(AppButtonMetrics::fillWidth);
  button->setButtonHeight(44);
  _bottomLayout->addWidget(button);
}

// Disables the app bar's actions, Cancel among them, as well as the bottom button, so an edit
// cannot be dropped here while its save runs. It sets both directions, so the same call enables
// them again when the work ends.
void PurchaseOrderDetailsScreen::_applyBusy() {
  const bool busy = _controller->isBusy();
  for (QWidget* widget : _actionsSlot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    widget->setEnabled(!busy);
    // The buttons that started the work show it.
    if (auto* button = qobject_cast<AppBarPrimaryAction*>(widget)) button->setLoading(busy);
  }
  for (auto* button : _bottomLayout->parentWidget()->findChildren<PrimaryButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    button->setEnabled(!busy);
    // Only Save shows progress in the bottom bar; a lifecycle button there is just disabled.
    button->setLoading(busy && button->objectName() == QStringLiteral("purchase_order_details_bottom_save"));
  }
}

// The first case that holds wins: loading, no order, editing, then the order itself. Loading comes
// first, so a reload also covers an order already shown, and the stale mark is kept until the
// content is next due.
void PurchaseOrderDetailsScreen::_syncBody() {
  const std::optional<PurchaseOrder>& order = _controller->order();
  if (_controller->isLoading()) {
    _body->setCurrentWidget(_skeleton);
    return;
  }
  if (!order) {
    // A failed load matters only when there is no order. If a reload fails, the order held before
    // is still there and is shown again.
    _body->setCurrentWidget(_controller->loadFailed() ? _failed : static_cast<QWidget*>(_notFound));
    return;
  }
  if (_controller->isEditing() && _form) {
    _body->setCurrentWidget(_formHolder);
    return;
  }
  const bool desktop = kit::hasDesktopChrome(this);
  const QString key = desktop ? QStringLiteral("desktop") : QStringLiteral("phone");
  // Built again for a new order or theme, for a switch between phone and desktop, or the first
  // time. Otherwise the widget is reused, and so keeps its scroll position.
  if (_contentStale || key != _contentKey || !_shownContent) {
    _contentStale = false;
    _contentKey = key;
    if (_shownContent) {
      // `removeWidget` only takes it out of the stack and leaves it alive, so it is deleted
      // separately.
      _body->removeWidget(_shownContent);
      _shownContent->deleteLater();
    }
    _shownContent = _content(*order, desktop);
    _body->addWidget(_shownContent);
  }
  _body->setCurrentWidget(_shownContent);
}

// The two modes differ only in what lies inside: the document on desktop, the cards on a phone.
// Scrolling and pull-to-refresh are common to both.
QWidget* PurchaseOrderDetailsScreen::_content(const PurchaseOrder& order, bool desktop) {
  QWidget* content = desktop ? static_cast<QWidget*>(new PurchaseOrderDocument(order)) : _phoneCards(order);
  QScrollArea* scroll = poDetailsScroll(content, QStringLiteral("purchase_order_details_scroll"));
  new PullToRefresh(scroll,
                    PullToRefresh::calling(_controller, [](PurchaseOrderDetailsController* c) { return c->_load(); }),
                    QStringLiteral("reloading a purchase order"));
  return scroll;
}

QWidget* PurchaseOrderDetailsScreen::_phoneCards(const PurchaseOrder& order) {
  PoDetailsCardTexts texts;
  texts.status = order.status;
  texts.summary = {{QStringLiteral("Supplier"), order.supplierName()},
                   {QStringLiteral("Expected Delivery Date"), poDetailsDate(order.expectedDeliveryAt)},
                   {QStringLiteral("Ordered"), poDetailsDate(order.orderedAt)},
                   {QStringLiteral("Created By"), poDetailsPerson(order.createdBy)},
                   {QStringLiteral("Approved By"), poDetailsPerson(order.approvedBy)}};
  const QString notes = order.notes.value_or(QString()).trimmed();
  // Notes that are blank after trimming add no row, while a missing person or date keeps its row
  // with a dash.
  if (!notes.isEmpty()) texts.summary.append({QStringLiteral("Notes"), notes});
  texts.itemCount = order.itemCount();
  // For a line with 10 ordered and 4 received, the tile reads "4 of 10 received" on the left and
  // "10 × " with the unit cost on the right. The loop's index becomes part of the tile's id.
  for (qsizetype i = 0; i < order.items.size(); ++i) {
    const PurchaseOrderItem& item = order.items.at(i);
    texts.items << poDetailsItemTile(
        int(i), item.displayName(), item.sku.trimmed(),
        QStringLiteral("%1 of %2 received").arg(item.receivedQuantity).arg(item.orderedQuantity),
        formatPurchaseOrderAmount(item.total),
        QStringLiteral("%1 \u00d7 %2").arg(item.orderedQuantity).arg(formatPurchaseOrderAmount(item.costPrice)));
  }
  // "Received" adds up quantities over the whole order, not lines: two lines at 4 of 10 and 5 of 5
  // read "9 of 15".
  texts.totals = {{QStringLiteral("Subtotal"), formatPurchaseOrderAmount(order.subtotal)},
                  {QStringLiteral("Total"), formatPurchaseOrderAmount(order.total)},
                  {QStringLiteral("Received"), QStringLiteral("%1 of %2")
                                                   .arg(order.totalReceivedQuantity())
                                                   .arg(order.totalOrderedQuantity())}};
  QWidget* cards = poDetailsCards(texts);
  cards->setObjectName(QStringLiteral("purchase_order_details_cards"));
  return cards;
}

// The phone cards' shape with placeholder texts, in either mode; no pull-to-refresh.
QWidget* PurchaseOrderDetailsScreen::_skeletonBody() {
  PoDetailsCardTexts texts;
  texts.status = QStringLiteral("Pending");
  // The bones need label widgets to cover, so these rows do not go to the painted list.
  texts.labelRows = true;
  texts.summary = {{QStringLiteral("Supplier"), QStringLiteral("Placeholder supplier")},
                   {QStringLiteral("Expected Delivery Date"), QStringLiteral("00 Xxx 0000")},
                   {QStringLiteral("Ordered"), QStringLiteral("00 Xxx 0000")},
                   {QStringLiteral("Created By"), QStringLiteral("Placeholder name")}};
  // Three rows stand in for a number of lines that is not known before the order has arrived.
  for (int i = 0; i < 3; ++i)
    texts.items << poDetailsItemTile(i, QStringLiteral("Placeholder product name"), QStringLiteral("SKU-000000"),
                                     QStringLiteral("0 of 0 received"), QStringLiteral("0,000.00"),
                                     QStringLiteral("0 \u00d7 000.00"));
  texts.totals = {{QStringLiteral("Subtotal"), QStringLiteral("0,000.00")},
                  {QStringLiteral("Total"), QStringLiteral("0,000.00")},
                  {QStringLiteral("Received"), QStringLiteral("0 of 0")}};
  auto* skeleton = new SkeletonPlaceholder(poDetailsCards(texts));
  skeleton->setObjectName(QStringLiteral("purchase_order_details_skeleton"));
  QScrollArea* scroll = poDetailsScroll(skeleton, QStringLiteral("purchase_order_details_skeleton_scroll"));
  return scroll;
}

// ---- actions ------------------------------------------------------------------------------------

void PurchaseOrderDetailsScreen::_runLifecycle(const QString& key) {
  // A press can arrive before the queued pass has disabled the button, so the state is asked here
  // and not taken from the widget. The keys are those of `lifecycleActionFor`; approving and
  // ordering send at once, while receiving first opens its form. Another key does nothing.
  if (_controller->isBusy()) return;
  if (key == QLatin1String("approve")) {
    runDetached(_controller->_approve(), QStringLiteral("approving a purchase order"));
  } else if (key == QLatin1String("order")) {
    runDetached(_controller->_markOrdered(), QStringLiteral("marking a purchase order as ordered"));
  } else if (key == QLatin1String("receive")) {
    runDetached(_receive(), QStringLiteral("receiving a purchase order"));
  }
}

QCoro::Task<void> PurchaseOrderDetailsScreen::_receive() {
  QPointer<PurchaseOrderDetailsScreen> self{this};
  // A copy, since the form stays open across awaits: a booked receipt makes the controller load
  // the order again, which replaces the one it holds.
  const std::optional<PurchaseOrder> order = _controller->order();
  // One form at a time: a second press while it is open does nothing.
  if (!order || _receiveOpen || _controller->isBusy()) co_return;
  _receiveOpen = true;
  // The form sends through the controller and stays open until the receipt is booked, so a
  // failure keeps what was typed. Closed without lines: nothing is sent.
  QPointer<PurchaseOrderDetailsController> controller{_controller};
  // A plain lambda that hands over to a free coroutine. If the lambda were itself a coroutine, its
  // captures would live in the lambda object and could be gone when it resumes; the function's
  // parameters are kept in its own frame.
  ReceiveLines receive = [controller](Json lines) { return poDetailsReceiveThrough(controller, std::move(lines)); };
  try {
    (void)co_await ReceivePurchaseOrderSheet::show(QPointer<QWidget>(this), *order, std::move(receive));
  } catch (...) {
    // The flag must be cleared on failure too, or the form could not be opened again on this page.
    // The exception is passed on to whoever runs the task.
    if (self) _receiveOpen = false;
    throw;
  }
  if (self) _receiveOpen = false;
}

// `_asking` stops a second dialog while the first is open, and `isDeleting` stops one while the
// request runs. After a successful delete the controller emits `closeRequested(true)`, which
// closes the page.
QCoro::Task<void> PurchaseOrderDetailsScreen::_delete() {
  QPointer<PurchaseOrderDetailsScreen> self{this};
  if (!_controller->order() || _asking || _controller->isDeleting()) co_return;
  _asking = true;
  const std::optional<bool> proceed = co_await showWarningDialog(this, kDeleteTitle, kDeleteMessage);
  // The page may have gone while the dialog was open, so no member is touched before this test.
  if (!self) co_return;
  _asking = false;
  // A dialog closed without an answer has no value and counts as no.
  if (!proceed.value_or(false)) co_return;
  (void)co_await _controller->_delete();
}

void PurchaseOrderDetailsScreen::_print() {
  // Not while busy, when a running action or save may be about to replace the order that would be
  // printed.
  if (!_controller->order() || _controller->isBusy()) return;
  runDetached(PurchaseOrderPrint::show(QPointer<QWidget>(this), *_controller->order()),
              QStringLiteral("printing a purchase order"));
}

void PurchaseOrderDetailsScreen::_save() {
  // Both Save buttons end up here. The outcome is not awaited: it comes back through the form's
  // `savingChanged` and `saved` signals, which `_syncForm` connected.
  if (_form) runDetached(_form->submit(), QStringLiteral("saving a purchase order"));
}

void PurchaseOrderDetailsScreen::_openOverflowMenu(QWidget* anchor) {
  // A second press adds no second menu, and a running action opens none.
  if (_menu || _controller->isBusy()) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("purchase_order_details_menu"));
  // Each opening builds a new menu from the current state, so a closed one is deleted and not
  // kept.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<PurchaseOrderDetailsScreen> self(this);
  for (const ActionMenuItem& item : _overflowItems()) {
    auto* action = new QWidgetAction(menu);
    auto* row = new PoDetailsMenuRow(item, menu);
    // The action takes ownership of the row.
    action->setDefaultWidget(row);
    action->setText(item.label);
    const QString value = item.value;
    // A click on a widget inside a `QWidgetAction` neither triggers the action nor closes the
    // menu, so the row does both itself. `value` is captured as a copy, so it does not depend on
    // the menu that is closing.
    connect(row, &QAbstractButton::clicked, this, [self, menu, value] {
      menu->close();
      if (self) self->_onOverflowChosen(value);
    });
    menu->addAction(action);
  }
  _menu = menu;
  // Under the button, its right edge at the button's.
  const QPoint below = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
  // `popup` takes the top left corner. With the button's right edge at 400 and a menu 160 px wide,
  // that is x = 240. Unlike `exec`, it returns at once and does not block.
  menu->popup(QPoint(below.x() - menu->sizeHint().width(), below.y()));
}

void PurchaseOrderDetailsScreen::_onOverflowChosen(const QString& value) {
  QPointer<PurchaseOrderDetailsScreen> self(this);
  // After the menu has closed, and only while the page is there.
  QTimer::singleShot(0, this, [self, value] {
    // Asked again, because an action may have started between the choice and this call.
    if (!self || self->_controller->isBusy()) return;
    if (value == QLatin1String("edit")) self->_controller->_startEditing();
    else if (value == QLatin1String("print")) self->_print();
    else if (value == QLatin1String("delete")) runDetached(self->_delete(), QStringLiteral("deleting a purchase order"));
  });
}

// ---- closing ------------------------------------------------------------------------------------

void PurchaseOrderDetailsScreen::_handlePop() {
  // The page may still get a back press while it is being removed.
  if (_closing) return;
  // The first back ends editing and a second one closes the page. During a running save, back
  // closes at once, and the busy flag makes the result true although nothing is confirmed yet.
  if (_controller->isEditing() && !_controller->isBusy()) {
    _controller->_cancelEditing();
    return;
  }
  // A change still running may yet change the order (or remove it), so the list reads it again.
  _close(_controller->isChanged() || _controller->isBusy() || _controller->isDeleting());
}

// The way out for back, the breadcrumb and a finished delete. `_closing` is set before navigating
// and not reset, so two of them together cannot pop a second page.
void PurchaseOrderDetailsScreen::_close(bool result) {
  if (_closing) return;
  _closing = true;
  AppNavigation* navigation = AppNavigation::instance();
  if (!navigation) return;
  // With a page underneath, the result goes to it. A page opened on its own has none, so the list
  // is opened instead and the result is not passed on.
  if (navigation->canPop()) navigation->pop(QVariant(result));
  else navigation->go(basePath);
}

void PurchaseOrderDetailsScreen::keyPressEvent(QKeyEvent* event) {
  // Covers the platform's shortcut for back as well as a device's own back key. Returning without
  // the base call keeps the event from travelling on to the parent, where back could be handled a
  // second time.
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _handlePop();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tavoro
