#include "app/my_app.h"

#include "shared/states/auth_state.h"

#include <QVBoxLayout>

namespace tavoro {

MyApp::MyApp(AuthState& auth, QWidget* routerView, Navigate navigate, QWidget* parent)
    : QWidget(parent), _auth(&auth) {
  setObjectName(QStringLiteral("app_root"));
  setWindowTitle(QStringLiteral("Tavoro"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setRouter(routerView, std::move(navigate));
  _signedIn = auth.isAuthenticated();
  _storeId = storeIdOf(auth);
  _restoring = auth.isRestoring();
  connect(&auth, &AuthState::changed, this, &MyApp::_onAuthChanged);
}

MyApp::~MyApp() = default;

void MyApp::setRouter(QWidget* routerView, Navigate navigate) {
  _routerView = routerView;
  _navigate = std::move(navigate);
  if (routerView) layout()->addWidget(routerView);
}

std::optional<QString> MyApp::storeIdOf(const AuthState& auth) {
  if (!auth.selectedStore()) return std::nullopt;
  return auth.selectedStore()->id.toText();
}

void MyApp::_onAuthChanged() {
  if (!_auth) return;
  AuthState& auth = *_auth;
  const bool signedIn = auth.isAuthenticated();
  const std::optional<QString> storeId = storeIdOf(auth);
  const bool restoring = auth.isRestoring();
  const bool signedInChanged = signedIn != _signedIn;
  const bool storeChanged = storeId != _storeId;
  const bool restoreEnded = _restoring && !restoring;
  _signedIn = signedIn;
  _storeId = storeId;
  _restoring = restoring;
  if (restoring || !(signedInChanged || storeChanged || restoreEnded)) return;
  if (_navigate) _navigate(auth);
}

}  // namespace tavoro
