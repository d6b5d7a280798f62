/*
 * Shows the router's view edge to edge and passes the sign-in state to the navigation callback
 * when the session changes.
 */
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
  // Needs the layout made above, since `setRouter` adds the view to it.
  setRouter(routerView, std::move(navigate));
  connect(&auth, &AuthState::sessionChanged, this, &MyApp::_onSessionChanged);
}

MyApp::~MyApp() = default;

void MyApp::setRouter(QWidget* routerView, Navigate navigate) {
  _routerView = routerView;
  _navigate = std::move(navigate);
  if (routerView) layout()->addWidget(routerView);
}

void MyApp::_onSessionChanged() {
  // Navigating during the restore would act on a session not yet settled.
  if (!_auth || _auth->isRestoring()) return;
  if (_navigate) _navigate(*_auth);
}

}  // namespace tavoro
