/*
 * Lays a kitchen order out as a phone bottom sheet: a header, a rule, a stack of three pages
 * (spinner, not-found message, scrolling lines) and a footer with the complete button. The
 * constructor builds these widgets once; render() afterwards fills the texts, picks the page and
 * toggles visibility from the controller's state. The base class creates the controller, the line
 * list and the button, and calls render() on the controller's signals. show() puts the content
 * into a draggable sheet, opens that as a route and waits for the order the route closes with.
 */
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sheet.h"

#include "app/config/colors_config.h"
#include "shared/helpers/order_rules.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A 1 px rule in the divider colour.
class KitchenSheetDivider : public QWidget {
 public:
  KitchenSheetDivider() {
    setFixedHeight(1);
    // The colour is read while painting, so a theme change needs a repaint and nothing else.
    kit::onThemeChange(this, [this] { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ColorsConfig::dynamicBorder()); }
};

QLabel* kitchenSheetText(int pixels, QFont::Weight weight, const QString& name) {
  QLabel* label = makeLabel(QString(), LabelStyle(pixels, weight).wrapped(), nullptr, name);
  // QLabel detects rich text by itself; plain text makes a reference or customer name holding
  // markup characters appear exactly as written.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// The base constructor has finished before this body runs, so controller(), itemList() and
// completeOrderButton() are ready to be placed.
KitchenOrderDetailSheet::KitchenOrderDetailSheet(Order order, UpdateCallback onUpdate, bool readOnly, QWidget* parent)
    : KitchenOrderDetailView(std::move(order), std::move(onUpdate), readOnly, KitchenItemTileVariant::sheet, parent) {
  setObjectName(QStringLiteral("kitchen_order_sheet"));

  // The header: clear of the sheet's rounded corners; no drag pill.
  _header = new QWidget();
  _header->setObjectName(QStringLiteral("kitchen_order_sheet_header"));
  auto* headerRow = new QHBoxLayout(_header);
  headerRow->setContentsMargins(20, 18, 12, 12);
  headerRow->setSpacing(12);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  _title = kitchenSheetText(18, QFont::Bold, QStringLiteral("kitchen_order_sheet_title"));
  _customer = kitchenSheetText(13, QFont::Normal, QStringLiteral("kitchen_order_sheet_customer"));
  _created = kitchenSheetText(13, QFont::Normal, QStringLiteral("kitchen_order_sheet_created"));
  texts->addWidget(_title);
  texts->addWidget(_customer);
  texts->addWidget(_created);
  // The stretch gives the texts all the free width and keeps the close mark at the right edge.
  headerRow->addLayout(texts, 1);
  _close = new CompactIconButton(AppIcon::close, 22, 40);
  _close->setObjectName(QStringLiteral("kitchen_order_sheet_close"));
  _close->setAccessibleName(QStringLiteral("Close"));
  _close->setToolTip(QStringLiteral("Close"));
  // No value: the caller reads none.
  connect(_close, &QToolButton::clicked, this, [this] { closeRouteOf(this, std::any()); });
  // Aligned to the top, so the mark stays beside the title when the texts wrap over several lines.
  headerRow->addWidget(_close, 0, Qt::AlignTop);
  _divider = new KitchenSheetDivider();

  _states = new QStackedWidget();
  _loading = new QuickViewSidebarLoading();
  _notFound = makeLabel(QStringLiteral("Order not found"), LabelStyle(14).aligned(Qt::AlignCenter).wrapped(), nullptr,
                        QStringLiteral("kitchen_order_not_found"));

  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("kitchen_order_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  // The inner widget follows the viewport's width, so the message wraps and the tiles fit without
  // sideways scrolling.
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _linesBox = new QWidget();
  auto* lines = new QVBoxLayout(_linesBox);
  // The tiles carry half their gap above and below.
  lines->setContentsMargins(16, 16 - KitchenItemTileDelegate::gap / 2, 16, 16 - KitchenItemTileDelegate::gap / 2);
  lines->setSpacing(0);
  // The base class creates the list without a parent; adding it here makes _linesBox its parent
  // and owner.
  lines->addWidget(itemList());
  _empty = makeLabel(QStringLiteral("No pending items"), LabelStyle(14).aligned(Qt::AlignCenter).wrapped(), nullptr,
                     QStringLiteral("kitchen_order_empty"));
  _empty->setMinimumHeight(96);
  lines->addWidget(_empty);
  // Takes the spare height below, so a short list or the message stays at the top.
  lines->addStretch(1);
  kit::setSeeThroughContent(_scroll, _linesBox);

  _states->addWidget(_loading);
  _states->addWidget(_notFound);
  _states->addWidget(_scroll);

  auto* buttonBox = new QWidget();
  auto* buttonRow = new QVBoxLayout(buttonBox);
  buttonRow->setContentsMargins(16, 12, 16, 12);
  // Like the list, the button has no parent until this layout gives it to buttonBox.
  buttonRow->addWidget(completeOrderButton());
  _footer = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), buttonBox);
  _footer->setObjectName(QStringLiteral("kitchen_order_footer"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_header);
  column->addWidget(_divider);
  // The pages take all height the others leave, which is the whole sheet when render() hides the
  // header, divider and footer.
  column->addWidget(_states, 1);
  column->addWidget(_footer);

  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
  // The base class only connects the signals, as render() is pure virtual there, so the first
  // state is drawn here, once every widget exists.
  render();
}

// Runs at construction and on each theme change. The footer was given its colours as values, so it
// needs them again; the divider is left out because it repaints itself.
void KitchenOrderDetailSheet::applyTheme() {
  setLabelColor(_title, ColorsConfig::dynamicTextPrimary());
  for (QLabel* label : {_customer, _created, _empty, _notFound}) setLabelColor(label, ColorsConfig::dynamicTextSecondary());
  _close->setIconColor(ColorsConfig::dynamicTextPrimary());
  _footer->setColors(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder());
}

void KitchenOrderDetailSheet::render() {
  KitchenOrderDetailSheetController* state = controller();
  // The controller is gone once another view of the same order has taken over its tag; the sheet
  // then keeps what it last showed.
  if (!state) return;
  if (!state->order()) {
    // The frame alone around the spinner or the message.
    _header->hide();
    _divider->hide();
    _footer->hide();
    _states->setCurrentWidget(state->isLoading() ? _loading : static_cast<QWidget*>(_notFound));
    return;
  }
  const Order& order = *state->order();
  // An earlier pass without an order may have hidden both, so they are shown again explicitly.
  _header->show();
  _divider->show();
  _title->setText(titleOf(order));
  _customer->setText(kitchenCustomerDisplay(order));
  const QString created = createdTextOf(order);
  _created->setText(created);
  // Without a valid creation time the text is empty, and hiding the label also drops its spacing
  // from the header.
  _created->setVisible(!created.isEmpty());
  _states->setCurrentWidget(_scroll);
  fillList();
  const bool hasLines = !state->shownItems().empty();
  // Exactly one of the list and the message is visible, decided by the same flag.
  itemList()->setVisible(hasLines);
  _empty->setVisible(!hasLines);
  _footer->setVisible(showsFooter());
}

QCoro::Task<std::optional<Order>> KitchenOrderDetailSheet::show(QWidget* context, Order order,
                                                                std::function<void(const Order&)> onUpdate,
                                                                bool readOnly) {
  // Without a context nothing opens and the caller gets no order.
  if (!context) co_return std::nullopt;
  AppDraggableSheetOptions options;
  // Shares of the window's height: in a window 800 high the sheet opens at 576 and is dragged
  // between 320 and 736.
  options.initialSize = initialSize;
  options.minSize = minSize;
  options.maxSize = maxSize;
  // Called once, inside the sheet's constructor.
  options.fillBuilder = [order = std::move(order), onUpdate = std::move(onUpdate), readOnly](AppDraggableSheet* sheet) {
    // The lambda is not mutable, so its captures are const, and the order and callback are passed
    // on as copies.
    auto* content = new KitchenOrderDetailSheet(order, onUpdate, readOnly, sheet);
    // A drag on the lines' view (outside a tile) moves the sheet first.
    sheet->setScrollBody(content->scrollArea());
    return static_cast<QWidget*>(content);
  };
  auto* sheet = new AppDraggableSheet(std::move(options));
  QPointer<OverlayRoute> route = AppDraggableSheet::open(context, sheet, std::type_index(typeid(Order)));
  // Ends with the order given to closeWith(), or with none after the close mark, which closes the
  // route with an empty value.
  co_return co_await awaitOverlayValue<Order>(route);
}

}  // namespace tavoro
