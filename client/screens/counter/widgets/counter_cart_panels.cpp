/*
 * Builds the counter's cart view (header, line list or empty page, footer with subtotal and
 * buttons), its inline panel and sliding drawer forms, and the object that holds the panel's
 * width. The shared view is laid out once in its constructor; after that, controller signals run
 * `refresh`, which derives visibility, labels and enabled states from the controller. Each form
 * supplies its own `checkout`, and both end in the same checkout entry. Holding and clearing are
 * detached coroutines that can outlast the view, so they check it again after each wait. Width
 * changes go through one setter that emits a signal, and reach the preferences when a drag ends.
 */
#include "screens/counter/widgets/counter_cart_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/storage/preferences.h"
#include "screens/counter/counter_cart_util.h"
#include "screens/counter/counter_checkout_entry.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "screens/counter/counter_cart_rules.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

QWidget* cartViewDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(overlay::css(overlay::border())));
  return line;
}

// Checkout by the window's layout at this moment: the page "/pos/checkout" or the right sidebar.
void openCounterCheckout(QWidget* context) {
  // With a null context nothing is started, so callers may pass a guarded pointer that has gone
  // null.
  if (context) runDetached(CounterCheckoutEntry::open(context), QStringLiteral("counter checkout"));
}

}  // namespace

CounterCartView::CounterCartView(CounterController* controller, Look look, QWidget* parent)
    : QWidget(parent), _controller(controller), _look(look) {
  const bool drawer = look == Look::drawer;
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _headerColumn = new QVBoxLayout();
  _headerColumn->setContentsMargins(0, 0, 0, 0);
  _headerColumn->setSpacing(0);
  auto* header = new QHBoxLayout();
  // The drawer's right margin is narrower because the sheet appends its close button to the end of
  // this same row.
  header->setContentsMargins(16, 12, drawer ? 8 : 16, 8);
  header->setSpacing(8);
  _cartIcon = new AppIconView(AppIcon::shoppingCart, 20, this);
  _cartIcon->setObjectName(QStringLiteral("cart_header_icon"));
  _cartIcon->setColor(primary);
  header->addWidget(_cartIcon);
  header->addWidget(makeLabel(QStringLiteral("Cart"), LabelStyle(drawer ? 18 : 17, QFont::Bold).coloured(overlay::text()),
                              this, QStringLiteral("cart_title")));
  header->addStretch(1);
  auto* clearAll = new QToolButton(this);
  clearAll->setObjectName(QStringLiteral("cart_clear_all"));
  clearAll->setText(QStringLiteral("Clear all"));
  clearAll->setCursor(Qt::PointingHandCursor);
  const QColor red = drawer ? ColorsConfig::withAlpha(kit::destructiveRed, 0.85) : kit::destructiveRed;
  clearAll->setStyleSheet(
      QStringLiteral("QToolButton{border:none;background:transparent;color:%1;font-size:13px;padding:4px 6px;}")
          .arg(overlay::css(red)));
  // The coroutine is handed to `runDetached` because a clicked slot cannot await the dialog.
  connect(clearAll, &QToolButton::clicked, this,
          [this] { runDetached(confirmClearAll(), QStringLiteral("clearing the cart")); });
  _clearAll = clearAll;
  header->addWidget(clearAll);
  _headerColumn->addLayout(header);
  column->addLayout(_headerColumn);
  column->addWidget(cartViewDivider(this));

  _lines = new QStackedWidget(this);
  _empty = new QWidget(_lines);
  _empty->setObjectName(QStringLiteral("cart_empty"));
  auto* emptyColumn = new QVBoxLayout(_empty);
  emptyColumn->addStretch(1);
  auto* emptyIcon = new AppIconView(AppIcon::shoppingCart, 56, _empty);
  emptyIcon->setColor(overlay::muted());
  emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
  emptyColumn->addSpacing(8);
  emptyColumn->addWidget(makeLabel(QStringLiteral("Your cart is empty"), LabelStyle(15).coloured(overlay::muted()).centred(),
                                   _empty, QStringLiteral("cart_empty_text")),
                         0, Qt::AlignHCenter);
  emptyColumn->addStretch(1);
  // Colours are read on every call rather than captured, so the theme handler below can call the
  // same lambda again and get the new theme's values. Only `drawer` is fixed at build time.
  const auto rowStyle = [drawer] {
    return CounterCartRowStyle{ColorsConfig::dynamicPrimary(), overlay::text(), overlay::muted(), overlay::border(),
                               drawer ? 20 : 16};
  };
  const CounterCartRowStyle style = rowStyle();
  auto* listHolder = new QWidget(_lines);
  auto* listColumn = new QVBoxLayout(listHolder);
  listColumn->setContentsMargins(0, drawer ? 4 : 0, 0, drawer ? 4 : 0);
  _list = new CounterCartLineList(controller, style, listHolder);
  listColumn->addWidget(_list);
  // The order matters: the empty page becomes index 0 and the list page index 1, and `refresh`
  // selects them by those numbers.
  _lines->addWidget(_empty);
  _lines->addWidget(listHolder);
  column->addWidget(_lines, 1);

  _footer = new QWidget(this);
  _footer->setObjectName(QStringLiteral("cart_footer"));
  auto* footerColumn = new QVBoxLayout(_footer);
  footerColumn->setContentsMargins(0, 0, 0, 0);
  footerColumn->setSpacing(0);
  footerColumn->addWidget(cartViewDivider(_footer));
  auto* totals = new QHBoxLayout();
  totals->setContentsMargins(16, 12, 16, 8);
  totals->addWidget(makeLabel(QStringLiteral("Subtotal"), LabelStyle(15, QFont::DemiBold).coloured(overlay::text()), _footer,
                              QStringLiteral("cart_subtotal_label")));
  totals->addStretch(1);
  _subtotal = makeLabel(QString(), LabelStyle(16, QFont::Bold).coloured(primary), _footer, QStringLiteral("cart_subtotal"));
  totals->addWidget(_subtotal);
  footerColumn->addLayout(totals);
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(16, 4, 16, 16);
  buttons->setSpacing(8);
  _hold = new OutlineButton(QStringLiteral("Hold"), [this] { runDetached(holdCart(), QStringLiteral("holding the cart")); },
                            _footer);
  _hold->setObjectName(QStringLiteral("cart_hold_button"));
  _hold->setButtonHeight(40);
  _hold->setFontSize(14);
  _hold->setButtonWidth(AppButtonMetrics::fillWidth);
  // `checkout` is called from a lambda at press time, when the sheet or inline panel is fully
  // constructed and its own implementation runs.
  _checkout = new PrimaryButton(QStringLiteral("Checkout"), [this] { checkout(); }, _footer);
  _checkout->setSemanticsIdentifier(QStringLiteral("cart_checkout_button"));
  _checkout->setButtonHeight(40);
  _checkout->setFontSize(14);
  _checkout->setButtonWidth(AppButtonMetrics::fillWidth);
  // Stretch 1 to 2 gives Checkout twice Hold's width: in a 400 px footer, 32 px of margins and 8
  // px of spacing leave 360, so 120 and 240. When `refresh` hides Hold, Checkout takes the whole
  // row.
  buttons->addWidget(_hold, 1);
  buttons->addWidget(_checkout, 2);
  footerColumn->addLayout(buttons);
  column->addWidget(_footer);
  // Hold and Checkout: toasts keep clear of them.
  OverlayHost::registerActionBar(_footer);

  // A theme change re-colours what was coloured when the view was built.
  kit::onThemeChange(this, [this, rowStyle] {
    _list->setRowStyle(rowStyle());
    _cartIcon->setColor(ColorsConfig::dynamicPrimary());
    // These labels have no member pointers and are found by object name, so a rename where they
    // are made must be repeated here. A label that is not found is skipped silently.
    for (const char* name : {"cart_title", "cart_subtotal_label"}) {
      if (auto* label = findChild<QLabel*>(QLatin1String(name))) setLabelColor(label, overlay::text());
    }
    if (auto* empty = findChild<QLabel*>(QStringLiteral("cart_empty_text"))) setLabelColor(empty, overlay::muted());
    setLabelColor(_subtotal, ColorsConfig::dynamicPrimary());
    update();
  });

  // All three signals lead to the same full refresh: lines affect the pages and subtotal, settings
  // the buttons, and the wholesale switch the prices that are summed.
  if (controller) {
    connect(controller, &CounterController::cartItemsChanged, this, &CounterCartView::refresh);
    connect(controller, &CounterController::settingsChanged, this, &CounterCartView::refresh);
    connect(controller, &CounterController::useWholesaleChanged, this, &CounterCartView::refresh);
  }
  // Runs last because it touches the widgets built above, and runs without a controller too, so
  // the view then starts on the empty page with no footer.
  refresh();
}

QAbstractButton* CounterCartView::checkoutButton() const { return _checkout; }
QAbstractButton* CounterCartView::holdButton() const { return _hold; }

// Puts `toggle` under the header row and makes the view its parent. A toggle set earlier is
// deleted through the event loop, so it may still be finishing an event of its own. Null just
// removes the old one.
void CounterCartView::setWholesaleToggle(QWidget* toggle) {
  if (_wholesaleToggle) _wholesaleToggle->deleteLater();
  _wholesaleToggle = toggle;
  if (toggle) {
    toggle->setParent(this);
    _headerColumn->addWidget(toggle);
  }
  refresh();
}

// Brings every part that depends on the controller up to date. It only reads state and sets
// widgets, so it can be called at any time after construction and any number of times.
void CounterCartView::refresh() {
  CounterController* controller = _controller;
  // A missing controller counts as an empty cart, so Clear all and the footer are hidden before
  // the early return below.
  const bool hasLines = controller && !controller->cartItems().isEmpty();
  const bool posDisabled = controller && controller->isPosDisabled();
  _clearAll->setVisible(hasLines);
  _lines->setCurrentIndex(hasLines ? 1 : 0);
  _footer->setVisible(hasLines);
  if (_wholesaleToggle && _look == Look::drawer) _wholesaleToggle->setVisible(controller && controller->showWholesalePrice());
  if (!controller) return;
  // The total follows the pricing mode in force now, so the same lines can give another subtotal
  // after a wholesale switch.
  _subtotal->setText(counter_cart::pesoAmount(counterCartTotal(controller->cartItems(), controller->isWholesalePricing())));
  _hold->setVisible(controller->saveCartsEnabled());
  _hold->setEnabled(!posDisabled);
  _checkout->setLabel(posDisabled ? QStringLiteral("POS Disabled") : QStringLiteral("Checkout"));
  _checkout->setEnabled(!posDisabled);
}

QCoro::Task<void> CounterCartView::holdCart() {
  // Both pointers are taken before the wait because the view or the controller may be destroyed
  // during it. After it, members may be touched only once `self` has been checked.
  QPointer self{this};
  QPointer<CounterController> controller = _controller;
  if (!controller) co_return;
  const bool held = co_await controller->holdActiveCart();
  if (!self) co_return;
  // A failure is reported only while the view is still on screen; a success shows nothing here.
  if (!held && isVisible()) Toaster::error(QStringLiteral("Could not hold cart"));
}

QCoro::Task<void> CounterCartView::confirmClearAll() {
  QPointer self{this};
  const std::optional<bool> answer =
      co_await showWarningDialog(this, QStringLiteral("Clear cart"), QStringLiteral("Remove all items from the cart?"));
  // The controller is checked after the dialog, not before, since it can go away while the
  // question is open.
  if (!self || !_controller) co_return;
  // No answer (an empty optional) is treated like a refusal; only an explicit true clears the
  // cart.
  if (answer && *answer) _controller->clearCart();
}

// ---- inline panel ----

CounterInlineCartPanel::CounterInlineCartPanel(CounterController* controller, QWidget* parent)
    : CounterCartView(controller, Look::inlinePanel, parent) {
  setObjectName(QStringLiteral("counter_inline_cart_panel"));
}

void CounterInlineCartPanel::checkout() {
  // The state is asked again at the press, so checkout does not rest only on the button having
  // been disabled by the last `refresh`.
  if (_controller && _controller->isPosDisabled()) return;
  openCounterCheckout(this);
}

// ---- drawer ----

CounterCartSheet::CounterCartSheet(CounterController* controller, QWidget* parent)
    : CounterCartView(controller, Look::drawer, parent) {
  setObjectName(QStringLiteral("counter_cart_sheet"));
  // A plain widget does not fill its background by itself; without this and the Window colour
  // below, the page behind the drawer would show through.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, overlay::surface());
  setPalette(palette);
  QToolButton* close = makeCounterIconButton(AppIcon::close, overlay::muted(), QStringLiteral("Close"),
                                             QStringLiteral("cart_sheet_close"), [this] { closeRouteOf(this); }, this);
  _close = close;
  // Item 0 must stay the row with the title and Clear all, as the close button is added at its
  // end. If that item is not a horizontal layout, the button is left outside any layout.
  if (auto* header = qobject_cast<QHBoxLayout*>(headerRow()->itemAt(0)->layout())) header->addWidget(close);
}

OverlayRoute* CounterCartSheet::open(QWidget* context, CounterController* controller) {
  if (!context) return nullptr;
  auto* sheet = new CounterCartSheet(controller);
  sheet->_context = context;
  OverlayRoute::Options options;
  options.enterDuration = timings().cartDrawerSlide;
  options.exitDuration = timings().cartDrawerSlide;
  return OverlayRoute::open(
      context, sheet,
      [](QWidget* content, QSize area, qreal progress) {
        // Slides in from the right edge: in a 400 px wide area, progress 0 puts the left side at
        // 400 (out of view), 0.25 at 300 and 1 at 0. The width stays constant, so the rows are not
        // laid out anew during the slide.
        content->setGeometry(int(std::lround(area.width() * (1.0 - progress))), 0, area.width(), area.height());
      },
      options);
}

void CounterCartSheet::checkout() {
  if (_controller && _controller->isPosDisabled()) return;
  // Copied to a local because the delayed call must not depend on the sheet, which is being
  // closed. Checkout then opens from the widget that opened the drawer.
  QPointer<QWidget> context = _context;
  closeRouteOf(this);
  // After the next frame, so the drawer has started to leave first.
  if (!context) return;
  // Having the context as the timer's receiver cancels the call if that widget is destroyed before
  // the frame has passed.
  QTimer::singleShot(timings().frame, context.data(), [context] {
    if (context) openCounterCheckout(context);
  });
}

// ---- width ----

void CounterCartPanelWidth::load() {
  std::optional<double> stored;
  if (const std::optional<QString> text = Preferences::text(QString::fromLatin1(counter_cart::cartPanelWidthKey))) {
    bool ok = false;
    const double value = text->toDouble(&ok);
    // Text that is not a number is treated like a missing preference: `stored` stays empty and the
    // rule below picks the width.
    if (ok) stored = value;
  }
  setWidth(counter_cart::cartPanelWidthFromStored(stored));
}

void CounterCartPanelWidth::onDrag(double dx, double viewWidth) {
  setWidth(counter_cart::cartPanelWidthAfterDrag(_width, dx, viewWidth));
}

void CounterCartPanelWidth::persist() const {
  Preferences::setText(QString::fromLatin1(counter_cart::cartPanelWidthKey), QString::number(_width, 'g', 10));
}

void CounterCartPanelWidth::setWidth(double width) {
  // Stops repeated signals, for example when further drag steps yield the same width.
  if (width == _width) return;
  _width = width;
  emit widthChanged(width);
}

PanelResizeHandle* CounterCartPanelWidth::buildResizeHandle(std::function<double()> viewWidth, QWidget* parent) {
  auto* handle = new PanelResizeHandle(parent);
  handle->setObjectName(QStringLiteral("cart_resize_handle"));
  handle->setColor(overlay::border());
  // The callbacks hold a guarded pointer because the handle belongs to `parent` and may outlive
  // this object; drags then do nothing.
  QPointer<CounterCartPanelWidth> self(this);
  handle->setOnDragUpdate([self, viewWidth](qreal dx) {
    // The view's width is asked for at every step, so a window resized between drags is taken into
    // account. Without a callback, 0 is passed on.
    if (self) self->onDrag(dx, viewWidth ? viewWidth() : 0.0);
  });
  handle->setOnDragEnd([self] {
    // Saving waits for the end of the drag, so the preferences are not written at every mouse
    // move.
    if (self) self->persist();
  });
  return handle;
}

}  // namespace tavoro
