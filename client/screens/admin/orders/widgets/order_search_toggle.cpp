/*
 * Runs the search of an order list from the app bar: it opens the keyword page, passes the result
 * to the controller and mirrors the controller's text in the title and the button. `_open` decides
 * what the button does, while `_pageShown` keeps a second keyword page from opening over the
 * first. Opening and closing both end in `sync`, which redraws the two widgets from that state.
 */
#include "screens/admin/orders/widgets/order_search_toggle.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/orders/orders_controller.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"

#include <QLineEdit>

namespace tavoro {

OrderSearchToggle::OrderSearchToggle(OrdersController* controller, QWidget* title, const QString& name, QWidget* context)
    : QObject(context),
      _controller(controller),
      _context(context),
      _title(new ListSearchTitle(title, name + QStringLiteral("_search_field"), name + QStringLiteral("_search_clear"))),
      _button(new CompactIconButton(AppIcon::search)) {
  _title->field()->setAccessibleName(QStringLiteral("Search orders by reference"));
  _button->setObjectName(name + QStringLiteral("_search_button"));
  connect(_button, &QToolButton::clicked, this, &OrderSearchToggle::toggle);
  connect(_title, &ListSearchTitle::fieldTapped, this,
          [this] { runDetached(open(), QStringLiteral("opening the orders search")); });
  connect(_title, &ListSearchTitle::clearTriggered, this, &OrderSearchToggle::close);
  sync();
}

void OrderSearchToggle::toggle() {
  if (_open) close();
  else runDetached(open(), QStringLiteral("opening the orders search"));
}

QCoro::Task<void> OrderSearchToggle::open() {
  // This object can be destroyed while the page is up, so `self` is tested after the wait before
  // any member is touched.
  QPointer<OrderSearchToggle> self{this};
  if (_pageShown || !_context || !_controller) co_return;
  _pageShown = true;
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(_context, hint, hint, _controller->searchText());
  if (!self) co_return;
  _pageShown = false;
  // No keyword means a cancelled page. A blank one is still a result: "  " is trimmed, submitted
  // as an empty text and opens the field.
  if (!keyword || !_controller) co_return;
  _open = true;
  const QString text = keyword->trimmed();
  runDetached(_controller->submitSearch(text), QStringLiteral("searching the orders"));
  sync();
}

void OrderSearchToggle::close() {
  _open = false;
  if (_controller) runDetached(_controller->clearSearch(), QStringLiteral("clearing the orders search"));
  sync();
}

void OrderSearchToggle::sync() {
  const QString text = _controller ? _controller->searchText() : QString();
  // This only ever opens the search; an empty text leaves `_open` as it was, so closing is left to
  // `close`.
  if (!text.trimmed().isEmpty()) _open = true;
  _title->showSearch(_open, text, std::nullopt, hint);
  _button->setIconKind(_open ? AppIcon::close : AppIcon::search);
  const QString label = _open ? QStringLiteral("Close search") : QStringLiteral("Search");
  _button->setToolTip(label);
  _button->setAccessibleName(label);
}

}  // namespace tavoro
