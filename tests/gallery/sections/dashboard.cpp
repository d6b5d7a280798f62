// The dashboard's cards and short lists, in four sections:
// - cards: stat cards (tappable, inert, loading under the skeleton), the section card loading,
//   with data and empty, the cashier's row and the wide pair (side by side on the desktop window,
//   stacked on the phone);
// - overview rows, one section for a 700 px and one for an 800 px window: 2, 4, 5 and 7 cards; the
//   rows follow their window's width, so each is drawn in a window of its own and shown as a
//   picture;
// - lists: payment methods (several; none sold, "Cash" at 0), the top-products preview and the
//   orders (with an id, without one, walk-in) and an empty orders list.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Fixed accents for the samples. Each also tints its card's icon tile, so they stay the same in
// light and dark themes while the surfaces around them may change.
const QColor kDashboardGalleryGreen(0x16, 0xA3, 0x4A);
const QColor kDashboardGalleryBlue(0x25, 0x63, 0xEB);
const QColor kDashboardGalleryAmber(0xD9, 0x77, 0x06);
const QColor kDashboardGalleryPurple(0x7C, 0x3A, 0xED);
const QColor kDashboardGalleryRed(0xDC, 0x26, 0x26);

// Turns the five things that vary between samples into full card fields. `onTap` stays empty,
// which makes a card inert; a caller that wants a tappable one sets it on the result.
DashboardStatCardFields dashboardGalleryCard(const QString& label, const QString& value, const QString& subtitle,
                                             AppIcon icon, const QColor& accent) {
  // The tile uses the accent at an opacity of 0.12, so it follows the accent without a second
  // colour to maintain.
  return {.label = label,
          .value = value,
          .subtitle = subtitle,
          .icon = icon,
          .accentColor = accent,
          .tileColor = ColorsConfig::withAlpha(accent, 0.12),
          .onTap = {},
          .valueColor = std::nullopt,
          .objectName = {}};
}

// The figures of a store's month, first `count` of them.
std::vector<DashboardStatCardFields> dashboardGalleryFigures(int count) {
  const std::vector<DashboardStatCardFields> all{
      dashboardGalleryCard(QStringLiteral("Monthly Revenue"), QStringLiteral("₱ 412,980.00"),
                           QStringLiteral("December 2026"), AppIcon::trendingUp, kDashboardGalleryGreen),
      dashboardGalleryCard(QStringLiteral("Net Profit"), QStringLiteral("₱ 96,120.75"), QStringLiteral("23.3% margin"),
                           AppIcon::insights, kDashboardGalleryBlue),
      dashboardGalleryCard(QStringLiteral("Orders"), QStringLiteral("1,208"), QStringLiteral("this month"),
                           AppIcon::receiptLong, kDashboardGalleryPurple),
      dashboardGalleryCard(QStringLiteral("Customers"), QStringLiteral("316"), QStringLiteral("48 new this month"),
                           AppIcon::people, kDashboardGalleryAmber),
      dashboardGalleryCard(QStringLiteral("Expenses"), QStringLiteral("₱ 31,400.00"), QStringLiteral("12 entries"),
                           AppIcon::money, kDashboardGalleryRed),
      dashboardGalleryCard(QStringLiteral("Products"), QStringLiteral("842"), QStringLiteral("17 low on stock"),
                           AppIcon::inventory2, kDashboardGalleryBlue),
      dashboardGalleryCard(QStringLiteral("Unpaid Orders"), QStringLiteral("9"), QStringLiteral("₱ 14,250.00 due"),
                           AppIcon::pending, kDashboardGalleryAmber)};
  // Copies from the front, so 2 gives revenue and profit. `count` must lie between 0 and 7; beyond
  // that the range would run past the end.
  return {all.begin(), all.begin() + count};
}

// The share is passed in and not worked out here, so whoever changes an amount has to change its
// percentage too.
DashboardPaymentMethod dashboardGalleryMethod(const QString& name, double total, double percentage) {
  DashboardPaymentMethod method;
  method.paymentMethod = name;
  method.total = total;
  method.percentage = percentage;
  return method;
}

// No customer stands for a walk-in and an empty id for an order without one; both are passed
// through as they are.
DashboardPreOrder dashboardGalleryOrder(const QString& id, const QString& reference, std::optional<QString> customer,
                                        qint64 items, double total) {
  DashboardPreOrder order;
  order.id = id;
  order.reference = reference;
  order.customerName = std::move(customer);
  order.itemsCount = items;
  order.total = total;
  return order;
}

// Makes a new list on each call, because a widget can have just one parent and two sections show
// this one. The fourth name is long on purpose, to press against its figures.
DashboardTopProductsPreviewList* dashboardGalleryTopProducts() {
  return new DashboardTopProductsPreviewList(
      {{QStringLiteral("Jasmine Rice 25 kg"), QStringLiteral("₱ 48,750.00"), QStringLiteral("39 sold")},
       {QStringLiteral("Cooking Oil 1 L"), QStringLiteral("₱ 12,360.00"), QStringLiteral("103 sold")},
       {QStringLiteral("Brown Sugar 1 kg"), QStringLiteral("₱ 7,920.00"), QStringLiteral("88 sold")},
       {QStringLiteral("Instant Noodles, Chicken Flavour, Family Pack of Ten"), QStringLiteral("₱ 5,100.00"),
        QStringLiteral("60 sold")},
       {QStringLiteral("Bottled Water 500 mL"), QStringLiteral("₱ 2,880.00"), QStringLiteral("240 sold")}});
}

// The amounts add up to the total given last: 11230.50 + 5200 + 2000 + 0 = 18430.50. The shares
// follow from it, so Cash is 11230.50 / 18430.50, or 60.9 %. The last method shows a row with
// nothing sold.
DashboardPaymentMethodList* dashboardGalleryPayments() {
  return new DashboardPaymentMethodList(
      std::vector<DashboardPaymentMethod>{dashboardGalleryMethod(QStringLiteral("Cash"), 11230.50, 60.9),
                                          dashboardGalleryMethod(QStringLiteral("GCash"), 5200, 28.2),
                                          dashboardGalleryMethod(QStringLiteral("Card"), 2000, 10.9),
                                          dashboardGalleryMethod(QStringLiteral("Bank Transfer"), 0, 0)},
      18430.50);
}

// Samples side by side on the desktop window, one above the other on the phone.
QWidget* dashboardGalleryRow(const QList<QWidget*>& items, bool phone) {
  auto* box = new QWidget();
  // The cast is needed because the two layout types have no common type of their own; with one
  // side as `QBoxLayout*` the other converts to it.
  QBoxLayout* layout = phone ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  // Equal stretch shares the space between the samples. The top alignment lets each keep its own
  // height and not be pulled to the tallest.
  for (QWidget* item : items) layout->addWidget(item, 1, Qt::AlignTop);
  return box;
}

// Returns the widget it was given, so a height can be set inside an initialiser list.
QWidget* dashboardGalleryFixedHeight(QWidget* view, int height) {
  view->setFixedHeight(height);
  return view;
}

// `view` drawn in a window of its own `width` px wide (with the page's padding), as a picture
// framed in the border colour, scaled down to `shownWidth` when that is narrower.
QWidget* dashboardGalleryWindowPicture(QWidget* view, int width, int shownWidth) {
  // The host owns `view` once the layout takes it in, and both are deleted when this function
  // ends. Just the picture survives, so a caller must not use `view` afterwards.
  auto host = std::make_unique<QWidget>();
  // Lets `show` run the full layout without a window appearing on the screen.
  host->setAttribute(Qt::WA_DontShowOnScreen);
  host->setAutoFillBackground(true);
  QPalette palette = host->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  host->setPalette(palette);
  auto* layout = new QVBoxLayout(host.get());
  layout->setContentsMargins(12, 12, 12, 12);  // the page's padding
  layout->addWidget(view);
  // The width is what counts here; 400 is a provisional height until the view has arranged itself.
  host->resize(width, 400);
  host->show();
  // Gives the view the chance to react to its width. Its size hint is read on the next line and
  // would otherwise still belong to the layout before the resize.
  QApplication::processEvents();
  // The 24 are the 12 px of padding above and below: a view that asks for 300 gets a window of
  // 324. The events are then processed again, so the picture is taken at the final size.
  host->resize(width, view->sizeHint().height() + 24);
  QApplication::processEvents();
  QPixmap picture = host->grab();
  // Scales down but not up, and keeps the proportions: a 700 px picture shown at 350 is also half
  // as high.
  if (shownWidth < width) picture = picture.scaledToWidth(shownWidth, Qt::SmoothTransformation);

  auto* label = new QLabel();
  label->setObjectName(QStringLiteral("dashboard_gallery_window"));
  label->setPixmap(picture);
  // One pixel of border on each side: a picture of 500 × 200 needs a label of 502 × 202, or the
  // frame would cut into it.
  label->setFixedSize(picture.width() + 2, picture.height() + 2);
  label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; }").arg(cssColor(ColorsConfig::dynamicBorder())));
  return label;
}

QLabel* dashboardGalleryCaption(const QString& text) {
  auto* caption = new QLabel(text);
  caption->setStyleSheet(
      QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextSecondary())));
  return caption;
}

// Hands back two things: the page as the result and its layout through `column`, whose earlier
// value is overwritten. The side margins are 0 because the sample groups bring their own.
QWidget* dashboardGalleryPage(QVBoxLayout*& column) {
  auto* page = new QWidget();
  column = new QVBoxLayout(page);
  column->setContentsMargins(0, 4, 0, 16);
  column->setSpacing(0);
  return page;
}

}  // namespace

TAVORO_GALLERY_SECTION(dashboardCards, QStringLiteral("Dashboard: cards")) {
  QVBoxLayout* column = nullptr;
  QWidget* page = dashboardGalleryPage(column);

  DashboardStatCardFields tappable =
      dashboardGalleryCard(QStringLiteral("Today's Sales"), QStringLiteral("₱ 18,430.50"),
                           QStringLiteral("42 orders today"), AppIcon::pointOfSale, kDashboardGalleryGreen);
  // The callback does nothing, but its presence is what sets this card apart from the inert one
  // beside it.
  tappable.onTap = [] {};
  // One height for all three cards, so they line up although the third is wrapped in a skeleton.
  const int height = dashboard::kOverviewRowHeight;
  // For the loading card the height is set on what `withSkeleton` returns, so the wrapper and not
  // just the card inside gets it.
  column->addWidget(sampleGroup(
      QStringLiteral("Stat cards: tappable, inert, loading"),
      {dashboardGalleryRow(
          {dashboardGalleryFixedHeight(new DashboardStatCard(tappable), height),
           dashboardGalleryFixedHeight(
               new DashboardStatCard(dashboardGalleryCard(QStringLiteral("Low Stock Items"), QStringLiteral("7"),
                                                          QStringLiteral("below reorder level"), AppIcon::inventory2,
                                                          kDashboardGalleryAmber)),
               height),
           dashboardGalleryFixedHeight(
               dashboard::withSkeleton(new DashboardStatCard(dashboard::_placeholderStatCard()), true), height)},
          ctx.phone)}));

  // Two flags give the three states: loading shows the skeleton, data without loading shows the
  // list, and neither shows the message.
  const auto section = [](const QString& title, bool hasData, bool loading) {
    // The list is passed as a function and not as a finished widget, so it needn't be built for a
    // state that doesn't show it.
    QWidget* content = dashboard::_sectionContent([] { return dashboardGalleryPayments(); },
                                                  QStringLiteral("No payment data for this period."), hasData,
                                                  loading, dashboard::kListPlaceholderHeight);
    return dashboard::withSkeleton(new DashboardSectionCard(title, content), loading);
  };
  column->addWidget(sampleGroup(
      QStringLiteral("Section card: loading, with data, empty"),
      {dashboardGalleryRow({section(QStringLiteral("Payment Methods"), false, true),
                            section(QStringLiteral("Payment Methods"), true, false),
                            section(QStringLiteral("Payment Methods"), false, false)},
                           ctx.phone)}));

  column->addWidget(sampleGroup(
      QStringLiteral("Cashier overview"),
      {new DashboardCashierOverview(
          {dashboardGalleryCard(QStringLiteral("Today's Sales"), QStringLiteral("₱ 6,240.00"),
                                QStringLiteral("18 transactions"), AppIcon::pointOfSale, kDashboardGalleryGreen),
           dashboardGalleryCard(QStringLiteral("Items Sold"), QStringLiteral("57"), QStringLiteral("today"),
                                AppIcon::shoppingCart, kDashboardGalleryBlue),
           dashboardGalleryCard(QStringLiteral("Pending Orders"), QStringLiteral("3"), QStringLiteral("to complete"),
                                AppIcon::pending, kDashboardGalleryAmber)},
          false)}));

  // The first card has a "View All" button and the second has none, so both forms of the card's
  // heading stand next to each other.
  column->addWidget(sampleGroup(
      QStringLiteral("Wide pair: stacked below 768 px"),
      {new DashboardWidePair(
          new DashboardSectionCard(QStringLiteral("Top Products"), dashboardGalleryTopProducts(),
                                   new DashboardDetailsButton(QStringLiteral("View All"), [] {})),
          new DashboardSectionCard(QStringLiteral("Payment Methods"), dashboardGalleryPayments()))}));
  column->addStretch(1);
  return page;
}

namespace {

// 2, 4, 5 and 7 cards in a window `width` px wide: two pictures a line on the desktop window, one
// on the phone.
QWidget* dashboardGalleryOverviewRows(int width, const Context& ctx) {
  QVBoxLayout* column = nullptr;
  QWidget* page = dashboardGalleryPage(column);
  // A page 1280 px wide leaves 1280 − 32 − 24 = 1224 for the pictures.
  const int available = ctx.size.width() - 32 - 24;  // the group's margins, the page's scroll bar, the frames
  const int perLine = ctx.phone ? 1 : 2;
  // Takes off the gaps between the pictures and divides the rest: (1224 − 16) / 2 = 604 with two
  // on a line. With one on a line there is no gap, so 334 stays 334. The 16 must match the grid's
  // horizontal spacing.
  const int shownWidth = (available - 16 * (perLine - 1)) / perLine;
  auto* grid = new QWidget();
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(16);
  layout->setVerticalSpacing(4);
  int index = 0;
  for (const int count : {2, 4, 5, 7}) {
    auto* cell = new QWidget();
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 6);
    cellLayout->setSpacing(4);
    cellLayout->addWidget(dashboardGalleryCaption(QStringLiteral("%1 cards").arg(count)));
    // The overview is laid out at the full `width` and then deleted; the cell keeps a picture of
    // it. That is why its layout follows `width` and not the size of the gallery's window.
    cellLayout->addWidget(dashboardGalleryWindowPicture(
        new DashboardStatOverview(QStringLiteral("Store Overview"), dashboardGalleryFigures(count), false), width,
        shownWidth));
    // The position follows from the running index: with two on a line, the third cell (index 2)
    // goes to row 1, column 0. With one on a line the column stays 0 and the row is the index
    // itself.
    layout->addWidget(cell, index / perLine, index % perLine, Qt::AlignTop | Qt::AlignLeft);
    ++index;
  }
  column->addWidget(sampleGroup(QStringLiteral("In a %1 px window").arg(width), {grid}));
  column->addStretch(1);
  return page;
}

}  // namespace

// 700 and 800 lie on either side of the 768 px named in the title of the wide pair. `ctx` comes
// from the section macro.
TAVORO_GALLERY_SECTION(dashboardOverview700, QStringLiteral("Dashboard: overview rows, 700 px")) {
  return dashboardGalleryOverviewRows(700, ctx);
}

TAVORO_GALLERY_SECTION(dashboardOverview800, QStringLiteral("Dashboard: overview rows, 800 px")) {
  return dashboardGalleryOverviewRows(800, ctx);
}

TAVORO_GALLERY_SECTION(dashboardLists, QStringLiteral("Dashboard: lists")) {
  QVBoxLayout* column = nullptr;
  QWidget* page = dashboardGalleryPage(column);

  // Creates two methods with default values and then gives them names alone, so their amounts are
  // whatever the type starts with. The total passed to the list below is 0 to match.
  std::vector<CashierDashboardPaymentMethod> unsold(2);
  unsold[0].paymentMethod = QStringLiteral("GCash");
  unsold[1].paymentMethod = QStringLiteral("Card");
  column->addWidget(sampleGroup(
      QStringLiteral("Payment methods: several, none sold"),
      {dashboardGalleryRow({new DashboardSectionCard(QStringLiteral("Payment Methods"), dashboardGalleryPayments()),
                            new DashboardSectionCard(QStringLiteral("Payment Methods"),
                                                     new DashboardPaymentMethodList(unsold, 0))},
                           ctx.phone)}));

  // Three orders for three cases: a complete one, one with neither id nor customer, and one with a
  // long reference, a long name and a large total. The message is passed even though there are
  // rows, as the list takes it in either case.
  auto* orders = new DashboardPreOrdersList(
      {dashboardGalleryOrder(QStringLiteral("1042"), QStringLiteral("ORD-1042"), QStringLiteral("Maria Santos"), 3,
                             2450),
       dashboardGalleryOrder(QString(), QStringLiteral("ORD-1043"), std::nullopt, 1, 380),
       dashboardGalleryOrder(QStringLiteral("1044"), QStringLiteral("PRE-2026-12-0001044"),
                             QStringLiteral("Northern Luzon Wholesale Trading Corporation"), 24, 128900.75)},
      QStringLiteral("No unpaid orders found."));
  // The third list gets no orders, so its own message takes the place of the rows. Standing beside
  // two filled cards, it shows how the empty one compares in height.
  column->addWidget(sampleGroup(
      QStringLiteral("Top products, orders, no orders"),
      {dashboardGalleryRow(
          {new DashboardSectionCard(QStringLiteral("Top Products"), dashboardGalleryTopProducts(),
                                    new DashboardDetailsButton(QStringLiteral("View All"), [] {})),
           new DashboardSectionCard(QStringLiteral("Unpaid Orders"), orders),
           new DashboardSectionCard(QStringLiteral("Pre-orders"),
                                    new DashboardPreOrdersList({}, QStringLiteral("No pre-orders found.")))},
          ctx.phone)}));
  // Spare height goes below the groups and not between them.
  column->addStretch(1);
  return page;
}
