// The counter's carts over a controller with lines: the inline cart panel wide and compact (one
// line with a special price, one with serials, a plan), the phone drawer, and the special price
// editor (side panel on desktop, sheet on phones).
#include "../gallery.h"

#include "screens/counter/counter_controller.h"
#include "screens/counter/edit_cart_item_price.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_cart_panels.h"
#include "shared/models/json.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Fills a cart with two variants and a plan. The page is the controller's parent, so the
// controller lives as long as the page does and the functions below can find it there with
// `findChild`.
CounterController* galleryCartController(QWidget* page) {
  auto* controller = new CounterController(page);
  CounterSettings settings;
  settings.allowSpecialPrice = true;
  settings.allowPriceOverride = true;
  settings.showWholesalePrice = true;
  // The settings go in before any line, so the special price set further down is made while
  // special prices are allowed.
  controller->setSettings(settings);
  const Product tea = Product::fromJson(Json{{"id", 41}, {"name", "Jasmine Tea House"}});
  // The cart calls below address a line as "v:" plus the variant's id, so id 301 here and the key
  // "v:301" must change together.
  const Variant green = Variant::fromJson(Json{{"id", 301}, {"name", "Green 500 ml"}, {"sku", "TEA-1"}, {"price", 150},
                                               {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pcs"}}}});
  // No base unit, a price with a fraction and a long name: the opposite of the first variant in
  // each of these.
  const Variant oolong = Variant::fromJson(Json{{"id", 302}, {"name", "Oolong 1 L with a rather long name for two lines"},
                                                {"sku", "TEA-2"}, {"price", 9.5}});
  controller->addToCart(green, tea);
  controller->incrementQuantity(QStringLiteral("v:301"));
  // 120 against the variant's own 150, so the line has both a regular and a special price to show.
  controller->setSpecialPrice(QStringLiteral("v:301"), 120);
  controller->addToCart(oolong, tea);
  controller->incrementQuantity(QStringLiteral("v:302"));
  controller->incrementQuantity(QStringLiteral("v:302"));
  // Three serials for a line that was added once and raised twice; the number of serials should
  // follow if the increments change.
  controller->setCartItemSerials(QStringLiteral("v:302"), {CartSerialSelection(1, "OL-1"), CartSerialSelection(2, "OL-2"),
                                                           CartSerialSelection(3, "OL-3")});
  MembershipPlan plan;
  plan.id = QStringLiteral("7");
  plan.name = QStringLiteral("Gold membership");
  plan.price = 1000.0;
  controller->addPlanToCart(plan);
  return controller;
}

// The panels share one controller, so they show the same cart at different widths.
QWidget* galleryCartPanels(const Context& ctx) {
  auto* page = new QWidget();
  CounterController* controller = galleryCartController(page);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(24);
  // Both branches name `QList<int>` because two bare braced lists have no common type. The phone
  // gets one panel of 360, the desktop a wide one of 520 and a compact one of 420.
  for (const int width : ctx.phone ? QList<int>{360} : QList<int>{520, 420}) {
    auto* panel = new CounterInlineCartPanel(controller, page);
    // A fixed size keeps the panel from growing with the row, so the cart has to fit or scroll
    // within 620 px.
    panel->setFixedSize(width, 620);
    // A plain child widget doesn't paint its own background; without this the page would show
    // through.
    panel->setAutoFillBackground(true);
    row->addWidget(panel, 0, Qt::AlignTop);
  }
  row->addStretch(1);
  return page;
}

// A nearly bare page for the drawer and the price editor to open over. The returned controller
// isn't kept because the page owns it.
QWidget* galleryCartPage(const Context&) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Counter"), page));
  layout->addStretch(1);
  galleryCartController(page);
  return page;
}

// One panel with the keyboard on its cart lines: the second line, or (`control`) its price.
QWidget* galleryCartFocusPanel(const Context& ctx) {
  auto* page = new QWidget();
  CounterController* controller = galleryCartController(page);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 16);
  auto* panel = new CounterInlineCartPanel(controller, page);
  // The same widths as the widest panel above for each kind of window.
  panel->setFixedSize(ctx.phone ? 360 : 520, 620);
  panel->setAutoFillBackground(true);
  row->addWidget(panel, 0, Qt::AlignTop);
  row->addStretch(1);
  return page;
}

// Sends a key press without a release. `sendEvent` delivers it before returning and doesn't take
// ownership, so the event can live on the stack and the next key meets the new state.
void pressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// The steps build on each other: activate the window, focus the list, then move with keys. Down
// goes to the second line, and with `control` a Tab goes on to its price. Without a list on the
// page nothing happens.
void focusGalleryCartLine(QWidget* page, bool control) {
  auto* list = page->findChild<CounterCartLineList*>();
  if (!list) return;
  // The mark shows only in the active window, as the keyboard's.
  QApplication::setActiveWindow(page->window());
  // The Tab reason makes the focus arrive as if from the keyboard, not from a click.
  list->setFocus(Qt::TabFocusReason);
  pressKey(list, Qt::Key_Down);
  if (control) pressKey(list, Qt::Key_Tab);
}

void openGalleryCartDrawer(QWidget* page, const Context&) {
  CounterCartSheet::open(page, page->findChild<CounterController*>());
}

void openGalleryPriceEditor(QWidget* page, const Context& ctx) {
  auto* controller = page->findChild<CounterController*>();
  // Copies the first line for the editor. This needs a cart that isn't empty, which
  // `galleryCartPage` sees to by filling the controller.
  const CartItem line = controller->cartItems().at(0);
  if (ctx.phone) {
    EditCartItemPriceSheet::open(page, controller, line);
  } else {
    // The form goes into the sidebar directly, with the options that belong to this editor; the
    // phone's sheet is given the controller and the line instead.
    AppRightSidebar::open(page, new EditCartItemPriceForm(controller, line), EditCartItemPriceSidebar::options());
  }
}

// The call registers the section while the program's globals are initialised. The constant just
// gives the call a place to run, hence `maybe_unused`. The empty third member means nothing is
// done once the page is built.
[[maybe_unused]] const int kGalleryCounterCartPanels =
    registerSection({QStringLiteral("Counter: cart panel"), galleryCartPanels, {}});
// Here the third member is a function that gets the finished page. The lambda fixes `control`, so
// one page builder serves this section and the next.
[[maybe_unused]] const int kGalleryCounterCartFocusLine = registerSection(
    {QStringLiteral("Counter: cart focus on a line"), galleryCartFocusPanel,
     [](QWidget* page, const Context&) { focusGalleryCartLine(page, false); }});
[[maybe_unused]] const int kGalleryCounterCartFocusPrice = registerSection(
    {QStringLiteral("Counter: cart focus on a price"), galleryCartFocusPanel,
     [](QWidget* page, const Context&) { focusGalleryCartLine(page, true); }});
[[maybe_unused]] const int kGalleryCounterCartDrawer =
    registerSection({QStringLiteral("Counter: cart drawer"), galleryCartPage, openGalleryCartDrawer});
[[maybe_unused]] const int kGalleryCounterPriceEditor =
    registerSection({QStringLiteral("Counter: special price"), galleryCartPage, openGalleryPriceEditor});

}  // namespace
