// The root view: the router's pages inside the window's toast overlay. It re-navigates only when
// the sign-in state changes in a way that matters to the page shown — signed in or out, another
// store, or the end of the session restore — never for a new user record, modules, store options
// or the counter flag alone.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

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
  void _onAuthChanged();
  static std::optional<QString> storeIdOf(const AuthState& auth);

  QPointer<AuthState> _auth;
  QPointer<QWidget> _routerView;
  Navigate _navigate;
  bool _signedIn = false;
  std::optional<QString> _storeId;
  bool _restoring = false;
};

}  // namespace tavoro
