/*
 * Shows a kitchen order in a right-hand desktop panel with a quick-view header, scrolling lines
 * and a footer holding the complete button. The body builds a fixed frame around a stack of
 * spinner, not-found message and content; render() picks the page and refreshes it, once at
 * construction and then whenever the base class gets a controller signal. The header is replaced
 * by a new widget when its texts change, so it sits in a holder that stays in place. show() hands
 * the body to the panel and waits for the order the panel closes with.
 */
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sidebar.h"

#include "app/config/colors_config.h"
#include "screens/admin/kitchen/kitchen_rules.h"
#include "shared/helpers/order_rules.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The footer's band: the surface with a rule along its top.
class KitchenSidebarFooter : public QWidget {
 public:
  explicit KitchenSidebarFooter(QWidget* button) {
    setObjectName(QStringLiteral("kitchen_order_footer"));
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    // The base class creates the button without a parent; the layout makes this footer its owner,
    // so the button shows and hides with it.
    row->addWidget(button);
    kit::onThemeChange(this, [this] { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ColorsConfig::dynamicSurface());
    // Painted after the fill, which would otherwise cover it; the top margin of 12 keeps the
    // button clear of this 1 px rule.
    painter.fillRect(QRect(0, 0, width(), 1), quick_view::separator());
  }
};

QLabel* kitchenSidebarMessage(const QString& text, const QString& name) {
  QLabel* label = makeLabel(text, LabelStyle(14).aligned(Qt::AlignCenter).wrapped().coloured(quick_view::muted()), nullptr, name);
  // The style above holds the colour of the moment of creation, so it is set again when the theme
  // changes.
  kit::onThemeChange(label, [label] { setLabelColor(label, quick_view::muted()); });
  return label;
}

}  // namespace

KitchenOrderDetailSidebarBody::KitchenOrderDetailSidebarBody(Order order, UpdateCallback onUpdate, bool readOnly,
                                                             QWidget* parent)
    : KitchenOrderDetailView(std::move(order), std::move(onUpdate), readOnly, KitchenItemTileVariant::sidebar, parent) {
  setObjectName(QStringLiteral("kitchen_order_sidebar"));

  // Outlives the headers that renderHeader() swaps inside it, so the scaffold keeps the same
  // widget throughout.
  _headerHolder = new QWidget();
  _headerColumn = new QVBoxLayout(_headerHolder);
  _headerColumn->setContentsMargins(0, 0, 0, 0);

  _states = new QStackedWidget();
  _loading = new QuickViewSidebarLoading();
  _notFound = kitchenSidebarMessage(QStringLiteral("Order not found"), QStringLiteral("kitchen_order_not_found"));

  _content = new QWidget();
  auto* contentColumn = new QVBoxLayout(_content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(0);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("kitchen_order_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* lines = new QWidget();
  auto* linesColumn = _linesColumn = new QVBoxLayout(lines);
  // The tiles carry half their gap above and below.
  linesColumn->setContentsMargins(16, 16 - KitchenItemTileDelegate::gap / 2, 16, 24 - KitchenItemTileDelegate::gap / 2);
  linesColumn->setSpacing(0);
  linesColumn->addWidget(itemList());
  _empty = kitchenSidebarMessage(QStringLiteral("No pending items"), QStringLiteral("kitchen_order_empty"));
  linesColumn->addWidget(_empty, 1);
  // Must stay the last item of the column: render() finds it at count() - 1 to change its stretch.
  linesColumn->addStretch(1);
  kit::setSeeThroughContent(scroll, lines);
  contentColumn->addWidget(scroll, 1);
  _footer = new KitchenSidebarFooter(completeOrderButton());
  // The footer is part of the content page, below the scroll area, so it stays in view while the
  // lines scroll and vanishes with the page when there is no order.
  contentColumn->addWidget(_footer);

  _states->addWidget(_loading);
  _states->addWidget(_notFound);
  _states->addWidget(_content);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QuickViewSidebarScaffold(_headerHolder, _states));
  render();
}

QString KitchenOrderDetailSidebarBody::statusLabel() const {
  // Read-only alone is enough for completed, whatever the controller says. In an editable view a
  // missing controller counts as not completed, and so does an order with three of its four lines
  // done.
  const bool completed = isReadOnly() || (controller() && controller()->allItemsCompleted());
  return KitchenOrderStatusInfo::fromCompleted(completed).label;
}

void KitchenOrderDetailSidebarBody::renderHeader() {
  // Relies on render() having checked both the controller and the order; neither is tested here.
  const Order& order = *controller()->order();
  QString subtitle = kitchenCustomerDisplay(order);
  const QString created = createdTextOf(order);
  // The dot is added together with the time, so a subtitle without a time has no trailing
  // separator.
  if (!created.isEmpty()) subtitle += QStringLiteral(" \u00B7 ") + created;
  const QString title = titleOf(order);
  const QString status = statusLabel();
  // Built again only when what it shows changed, so its close mark keeps the focus otherwise.
  const QString key = title + QChar(0x1F) + subtitle + QChar(0x1F) + status;
  // The separator character in the key keeps the fields apart: "A" with "BC" and "AB" with "C"
  // would otherwise give the same key. Testing _header makes the first call build one in any case.
  if (_header && key == _headerKey) return;
  _headerKey = key;
  if (_header) {
    // deleteLater() waits for the event loop; hiding takes the old header out of the layout at
    // once, so two headers are not seen stacked.
    _header->hide();
    _header->deleteLater();
  }
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::flame;
  config.title = title;
  config.subtitle = subtitle;
  auto* pill = new DatatableStatusPill(status);
  pill->setObjectName(QStringLiteral("kitchen_order_status"));
  config.status = pill;
  _header = new QuickViewSidebarHeader(std::move(config));
  _header->setObjectName(QStringLiteral("kitchen_order_header"));
  _headerColumn->addWidget(_header);
}

void KitchenOrderDetailSidebarBody::render() {
  KitchenOrderDetailSheetController* state = controller();
  // Without a controller, as when a newer view of the same order took its tag, the last state
  // stays on screen.
  if (!state) return;
  if (!state->order()) {
    // Hiding the header is enough, since the footer goes with the content page.
    _headerHolder->hide();
    _states->setCurrentWidget(state->isLoading() ? _loading : static_cast<QWidget*>(_notFound));
    return;
  }
  _headerHolder->show();
  renderHeader();
  _states->setCurrentWidget(_content);
  fillList();
  // With lines, the trailing stretch gets 1 and holds the tiles at the top. Without lines it gets
  // 0, and the message, added with a stretch of 1, fills the body and centres its text.
  const bool hasLines = !state->shownItems().empty();
  itemList()->setVisible(hasLines);
  _empty->setVisible(!hasLines);
  // The message centred in the body; the tiles at its top.
  _linesColumn->setStretch(_linesColumn->count() - 1, hasLines ? 1 : 0);
  _footer->setVisible(showsFooter());
}

QCoro::Task<std::optional<Order>> KitchenOrderDetailSidebar::show(QWidget* context, Order order,
                                                                  std::function<void(const Order&)> onUpdate,
                                                                  bool readOnly) {
  if (!context) co_return std::nullopt;
  // The constructor already renders the order passed in; the server's copy is requested only when
  // the panel brings the body on screen and showEvent() runs.
  auto* body = new KitchenOrderDetailSidebarBody(std::move(order), std::move(onUpdate), readOnly);
  AppRightSidebarOptions options;
  // The body brings its own header, so a second one from the panel would repeat it.
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  co_return co_await AppRightSidebar::show<Order>(context, body, std::move(options));
}

}  // namespace tavoro
