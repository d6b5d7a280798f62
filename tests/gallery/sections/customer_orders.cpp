// The painted order cards of a customer's orders list: a full order, one without status, time
// and lines, one with a long reference and no lines, and the loading list's two placeholder cards
// under their shine.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "screens/admin/customers/widgets/customer_order_list_item.h"
#include "shared/models/json.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QListView>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// A list of the cards as tall as its rows, over `orders` (placeholder rows when `placeholders`).
QListView* galleryCustomerOrderList(QWidget* owner, QList<Order> orders, int placeholders) {
  // The list and the model belong to `owner`, not to the view: a Qt view doesn't take ownership of
  // its model, so the model needs a parent that lasts as long as the view.
  auto* list = new FixedListController<Order>(owner);
  list->setItems(std::move(orders));
  auto* model = new CustomerOrderListModel(list, owner);
  // 0 leaves just the orders; the loading sample passes 2 with an empty list, so its rows are
  // placeholders alone.
  model->setPlaceholders(placeholders);
  auto* view = new QListView();
  view->setObjectName(QStringLiteral("customer_orders_list"));
  view->setModel(model);
  auto* delegate = new CustomerOrderListDelegate({ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                                                  ColorsConfig::dynamicTextSecondary(), ColorsConfig::dynamicBorder()},
                                                 view);
  delegate->setOnTap([](const Order&) {});
  // The shimmer is given to the delegate before it starts, so the delegate has it from the first
  // step on. As a child of the view it goes away with it.
  if (placeholders) {
    auto* shimmer = new SkeletonShimmer(view);
    delegate->setShimmer(shimmer);
    shimmer->start();
  }
  // Has to come before the measuring below: `sizeHintForRow` asks the view's delegate, and a
  // different one would give other heights.
  delegate->setUpView(view);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  int height = 0;
  // Adds up the rows' own heights, so two rows of 90 make a view of 180. Nothing is left to
  // scroll, which is why the scroll bar can be off.
  for (int row = 0; row < model->rowCount(); ++row) height += view->sizeHintForRow(row);
  view->setFixedHeight(height);
  // The width may vary between 280 and 420, while the height stays as measured.
  view->setMinimumWidth(280);
  view->setMaximumWidth(420);
  return view;
}

}  // namespace

TAVORO_GALLERY_SECTION(customerOrderCards, QStringLiteral("Customers: order cards")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 12, 0, 24);
  // The second order leaves out `items` altogether, while the third has an empty array, so a
  // missing list and an empty one are both shown. The third also has no time, and a total long
  // enough to need thousands separators.
  const QList<Order> orders{
      Order::fromJson(Json{{"id", 41},
                           {"reference", "DTXN0000000041"},
                           {"total", 1250.5},
                           {"status", "partially_paid"},
                           {"created_at", "2026-03-05T06:05:00Z"},
                           {"items", Json::array({Json{{"id", 1}, {"name", "Soap"}}, Json{{"id", 2}, {"name", "Rice"}}})}}),
      Order::fromJson(Json{{"id", 42}, {"reference", "DTXN0000000042"}, {"total", 80}}),
      Order::fromJson(Json{{"id", 43},
                           {"reference", "DTXN-2026-03-05-0000000000000043-MAIN"},
                           {"total", 1234567.89},
                           {"status", "voided"},
                           {"items", Json::array()}})};
  column->addWidget(sampleGroup(QStringLiteral("Orders"),
                                {galleryCustomerOrderList(page, orders, 0)}));
  // The same builder makes the loading list, so its height too comes from its two placeholder
  // rows.
  column->addWidget(sampleGroup(QStringLiteral("Loading placeholders"), {galleryCustomerOrderList(page, {}, 2)}));
  column->addStretch();
  return page;
}
