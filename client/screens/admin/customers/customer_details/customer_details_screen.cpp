/*
 * Registers a page factory that reads the customer's id from the route parameters and the name
 * from its arguments, then wraps a CustomerDetailsView in a margin-free layout, which makes the
 * screen its parent.
 */
#include "screens/admin/customers/customer_details/customer_details_screen.h"

#include "app/router/page_registry.h"
#include "screens/admin/customers/customer_details/customer_details_view.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kCustomerDetailsPage(QStringLiteral("CustomerDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
  const QVariant name = route.argument(QStringLiteral("name"));
  std::optional<QString> shownName;
  // An empty name is passed on as none, because any set name, even an empty one, would keep the
  // title's loading skeleton away.
  if (name.isValid() && !name.isNull() && !name.toString().isEmpty()) shownName = name.toString();
  return new CustomerDetailsScreen(route.params.value(QStringLiteral("customerId")), shownName, parent);
});

}  // namespace

CustomerDetailsScreen::CustomerDetailsScreen(QString customerId, std::optional<QString> name, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("customer_details_screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _view = new CustomerDetailsView(std::move(customerId), std::move(name), CustomerDetailsPresentation::screen);
  layout->addWidget(_view);
}

}  // namespace tavoro
