// The one router of the process: where a signed-in or signed-out user may be (redirect rules,
// home routes, the navigation after sign-in and store entry) and the navigators that show the
// pages. Root pages live on the root navigator; shell pages on the shell navigator inside the
// shell frame, which lives while shell pages are shown (root pages pushed over it cover it).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/router/route_types.h"
#include "app/services/app_navigation.h"

class QWidget;

namespace tavoro {

class AuthState;
class PageStack;

// Wraps the shell navigator into the shell (the frame around the back-office pages).
using ShellFactory = std::function<QWidget*(QWidget* shellNavigator)>;
// Receives what a pushed page hands back when it is popped (an invalid value for nothing); once.
using PushResultHandler = std::function<void(const QVariant& result)>;

class AppRouter : public QObject, public AppNavigation {
  Q_OBJECT

 public:
  // Builds the router for `auth` at its start location and installs it as the app's navigation.
  // A shell factory given here frames the start location already (none: the default frame).
  // With `viewParent` the root navigator is made inside it before the first page is built, so
  // that page is styled once, in the tree it stays in.
  explicit AppRouter(AuthState& auth, ShellFactory shellFactory = {}, QObject* parent = nullptr,
                     QWidget* viewParent = nullptr);
  ~AppRouter() override;

  // The router set by `initAppRouter`, else the most recently built live one.
  static AppRouter* instance();

  // The root navigator; start-up places it in the root view (it is deleted with the router
  // while it has no parent).
  QWidget* rootNavigator() const;
  // The default factory puts the navigator in a plain frame. A shell shown now is rebuilt with
  // the new factory around the same navigator and pages.
  void setShellFactory(ShellFactory factory);

  // AppNavigation (`go` is also reachable through the meta-object, by the router's objectName
  // "app_router")
  QString currentPath() const override;
  Q_INVOKABLE void go(const QString& location, const QVariant& extra = {}) override;
  void push(const QString& location, const QVariant& extra = {}) override;
  bool canPop() const override;
  void pop(const QVariant& result = {}) override;

  // The top location with its query; empty while none matched. (Reachable through the
  // meta-object too, by the router's objectName "app_router".)
  Q_INVOKABLE QString currentLocation() const;
  QString startLocation() const { return _startLocation; }
  // Pushes and hands the popped page's result to `onResult` (none when it is discarded).
  void push(const QString& location, const QVariant& extra, PushResultHandler onResult);
  QCoro::Task<QVariant> pushForResult(QString location, QVariant extra = {});

  // Where a sign-in change leads; the root view runs it (the router itself only re-applies its
  // redirect rules on every change of the sign-in state).
  QCoro::Task<void> navigateAfterAuthChange();
  QCoro::Task<void> navigatePostStoreEntry();
  void leaveStoreProductsSetup();
  bool isOnStoreProductsSetup() const;

  // What is shown, for the shell and tests.
  QWidget* currentPage() const;
  QWidget* shell() const;               // the shell frame while one exists
  PageStack* shellNavigator() const;    // inside the shell while one exists
  PageStack* rootStack() const;
  // The routes of the pages from the bottom of the root navigator up (shell pages in place of
  // the shell).
  QList<PageRoute> pageRoutes() const;

 signals:
  // The top location changed (path and query).
  void locationChanged(const QString& location);

 private:
  struct Page;
  struct Resolved;
  std::optional<QString> _redirect(const QString& path) const;
  Resolved _resolve(const QString& location, const QVariant& extra) const;
  void _go(const Resolved& resolved);
  void _push(const Resolved& resolved, PushResultHandler onResult);
  void _refresh();
  void _ensureShell();
  void _dropShell();
  void _emitIfMoved();
  // The page for `route`, made inside `navigator` (none: adopted by a navigator later).
  QWidget* _buildPage(const PageRoute& route, QWidget* navigator) const;
  QString _pageKey(const PageRoute& route) const;
  bool _slides(const PageRoute& route) const;
  QList<Page*> _allPages() const;

  AuthState& _auth;
  QPointer<PageStack> _root;
  QPointer<QWidget> _shell;
  QPointer<PageStack> _shellStack;
  ShellFactory _shellFactory;
  QList<Page*> _rootPages;   // null entry = the shell
  QList<Page*> _shellPages;
  QString _startLocation;
  QString _lastEmitted;
  // Whether the page being opened will have a page beneath it (the set-up page's rule).
  bool _redirectCanPop = false;
};

// Sets the process's router once; a second call throws std::logic_error naming "appRouter".
AppRouter& initAppRouter(ShellFactory shellFactory = {}, QWidget* viewParent = nullptr);

QString initialHomeRoute(const AuthState& auth);
QString postStoreHomeRoute(const AuthState& auth);

using SubPathQuery = QList<QPair<QString, std::optional<QString>>>;
// base + "/" + id, with the query entries that have a non-empty value, percent-encoded.
QString posSubPath(const QString& base, const QString& id, const SubPathQuery& query = {});

// Pushes `location` on the app's router; completes with what the page returns when popped.
QCoro::Task<QVariant> pushPos(const QWidget* context, QString location, QVariant extra = {});

}  // namespace tavoro
