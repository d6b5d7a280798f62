// The navigation the widgets use: the router implements it and installs itself at start-up.
// Widgets reach it through `AppNavigation::instance()`; without one installed (a widget shown on
// its own) navigation requests do nothing.
#pragma once

#include <QString>
#include <QVariant>

namespace tavoro {

class AppNavigation {
 public:
  virtual ~AppNavigation();

  static AppNavigation* instance();
  // Installs `navigation` (null uninstalls). The caller keeps ownership.
  static void install(AppNavigation* navigation);

  // The path of the location shown on top (without query), e.g. "/pos/products".
  virtual QString currentPath() const = 0;
  // Replaces the page stack with `location` (path and optional query).
  virtual void go(const QString& location, const QVariant& extra = {}) = 0;
  // Pushes `location` over the current page.
  virtual void push(const QString& location, const QVariant& extra = {}) = 0;
  virtual bool canPop() const = 0;
  // Pops the top page, handing `result` to whoever pushed it.
  virtual void pop(const QVariant& result = {}) = 0;
};

}  // namespace tavoro
