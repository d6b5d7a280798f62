/*
 * Maps page type names to builder functions and makes the widget for a route, which AppRouter then
 * shows. Registrations come in through PageRegistration objects and land in one table shared by
 * the whole process; build() reads it and falls back to PlaceholderPage. RouterErrorPage stays
 * outside the table, because the router makes it directly when a location leads nowhere.
 */
#include "app/router/page_registry.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QHash<QString, PageBuilder>& builders() {
  // Made on first use, so static PageRegistration objects in other files can register during
  // start-up, whatever order they are initialised in.
  static QHash<QString, PageBuilder> registered;
  return registered;
}

QLabel* selectableLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

void PageRegistry::registerBuilder(const QString& pageType, PageBuilder builder) {
  if (builder) builders().insert(pageType, std::move(builder));
  else builders().remove(pageType);
}

bool PageRegistry::hasBuilder(const QString& pageType) { return builders().contains(pageType); }

QWidget* PageRegistry::build(const PageRoute& route, QWidget* parent) {
  const auto builder = builders().constFind(route.pageType);
  if (builder != builders().constEnd()) {
    // A builder may return null to decline; the route then gets the placeholder, so the result is
    // never null.
    if (QWidget* page = (*builder)(route, parent)) return page;
  }
  return new PlaceholderPage(route, parent);
}

PageRegistration::PageRegistration(const QString& pageType, PageBuilder builder) {
  PageRegistry::registerBuilder(pageType, std::move(builder));
}

// Keeps its own copy of the route, since the caller's may be gone while the page is still shown.
PlaceholderPage::PlaceholderPage(const PageRoute& route, QWidget* parent) : QWidget(parent), _route(route) {
  setObjectName(QStringLiteral("placeholder_page"));
  setAccessibleName(route.pageType);
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The standard app bar: on a phone its drawer button is the way to the menu and the sign-out.
  auto* bar = new AppBar(new AppBarTitle(route.pageType), {}, ColorsConfig::dynamicPrimary(), this);
  column->addWidget(bar);
  auto* layout = new QVBoxLayout();
  // The stretch factor gives this part all the height left under the bar, and the stretches at
  // both ends centre the labels in it.
  column->addLayout(layout, 1);
  layout->addStretch();
  QLabel* title = selectableLabel(route.pageType, this);
  title->setObjectName(QStringLiteral("placeholder_page_type"));
  QFont font = title->font();
  // Scales the label's own font, so 10 points become 14.
  font.setPointSizeF(font.pointSizeF() * 1.4);
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  QLabel* arguments = selectableLabel(route.describe(), this);
  arguments->setObjectName(QStringLiteral("placeholder_page_arguments"));
  layout->addWidget(arguments);
  QLabel* location = selectableLabel(route.location, this);
  location->setObjectName(QStringLiteral("placeholder_page_location"));
  location->setForegroundRole(QPalette::PlaceholderText);
  layout->addWidget(location);
  layout->addStretch();
}

// The router makes this page without a parent and the stack takes it in afterwards. It shows the
// reason above the location that failed, which after redirects is the last one reached.
RouterErrorPage::RouterErrorPage(const QString& location, const QString& reason, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("router_error_page"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  QLabel* title = selectableLabel(reason, this);
  title->setObjectName(QStringLiteral("router_error_reason"));
  layout->addWidget(title);
  QLabel* where = selectableLabel(location, this);
  where->setObjectName(QStringLiteral("router_error_location"));
  layout->addWidget(where);
  layout->addStretch();
}

}  // namespace tavoro
