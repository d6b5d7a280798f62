// The root view: the router's pages inside the window's toast overlay. It is the one listener that
// re-navigates after a sign-in change, and only on the sign-in state's `sessionChanged` — signed
// in or out, another store, or the end of the session restore — never for a new user record,
// modules, store options or the counter flag alone.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavoro {

class AuthState;

class MyApp : public QWidget {
  Q_OBJECT
 public:
  using Navigate = std::function<void(AuthState&)>;

  // `routerView` is the router's root navigator (the view takes it over); `navigate` runs the
  // router's navigation after a sign-in change.
  MyApp(AuthState& auth, QWidget* routerView, Navigate navigate, QWidget* parent = nullptr);
  ~MyApp() override;

  // Takes the router's root navigator and navigation when they are made after the view (the
  // navigator may already be a child of this view).
  void setRouter(QWidget* routerView, Navigate navigate);

  QWidget* routerView() const { return _routerView; }

 private:
  void _onSessionChanged();

  QPointer<AuthState> _auth;
  QPointer<QWidget> _routerView;
  Navigate _navigate;
};

}  // namespace tavoro
