// Page builders by page type. Feature code registers its page's builder from its own file:
//
//   static const PageRegistration kLogin(QStringLiteral("LoginScreen"),
//       [](const PageRoute& route, QWidget* parent) -> QWidget* { return new LoginScreen(parent); });
//
// A builder makes its page inside `parent`, the navigator that will show it: a page moved into
// another widget later is styled all over again (the whole tree, under the app's style sheet).
//
// A page type without a builder opens as a `PlaceholderPage` that names the type and its
// arguments.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

#include "app/router/route_types.h"

namespace tavoro {

using PageBuilder = std::function<QWidget*(const PageRoute& route, QWidget* parent)>;

class PageRegistry {
 public:
  // Replaces any builder registered for `pageType`; an empty builder removes it.
  static void registerBuilder(const QString& pageType, PageBuilder builder);
  static bool hasBuilder(const QString& pageType);
  // The page for `route` inside `parent`: the registered builder's widget, else a placeholder.
  static QWidget* build(const PageRoute& route, QWidget* parent = nullptr);
};

// Registers a builder when constructed (use as a static object in the page's own file).
struct PageRegistration {
  PageRegistration(const QString& pageType, PageBuilder builder);
};

// Stands in for a page type that no feature has built yet: the standard app bar (so a phone can
// still open the menu) over the type, its arguments and the location.
class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderPage(const PageRoute& route, QWidget* parent = nullptr);

  const PageRoute& route() const { return _route; }
  QString pageType() const { return _route.pageType; }
  // The type and its arguments as shown, e.g. CustomerDetailsScreen(customerId: "5", name: none).
  QString description() const { return _route.describe(); }

 private:
  PageRoute _route;
};

// Shown for a location that matches no route or that redirects more than five times in a row.
class RouterErrorPage : public QWidget {
  Q_OBJECT
 public:
  RouterErrorPage(const QString& location, const QString& reason, QWidget* parent = nullptr);
};

}  // namespace tavoro
