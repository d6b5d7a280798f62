/*
 * Pushes the product set-up flag into three kinds of widget through one shared template, while the
 * Zelka button is only told to refresh. Both paths act once at the call and then on each
 * `AuthState::changed`, so a widget is right before the first notification arrives.
 */
#include "app/navigator/session_chrome.h"

#include "shared/helpers/store_products_setup_gate.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/store_products_setup_banner.h"

namespace tavoro {

namespace {

// Runs `apply` now and whenever `auth` notifies, while `widget` lives.
template <typename W, typename Apply>
void followSetup(W* widget, AuthState* auth, Apply apply) {
  if (!widget) return;
  // Without a sign-in state the set-up counts as not pending, and nothing is connected that could
  // change it later.
  apply(widget, auth && StoreProductsSetupGate::shouldShowSetup(*auth));
  if (!auth) return;
  // `widget` is the context object: Qt drops the connection when it or `auth` is destroyed, so the
  // captured raw pointers are not used after that.
  QObject::connect(auth, &AuthState::changed, widget,
                   [widget, auth, apply] { apply(widget, StoreProductsSetupGate::shouldShowSetup(*auth)); });
}

}  // namespace

void SessionChrome::follow(StoreProductsSetupBanner* banner, AuthState* auth) {
  followSetup(banner, auth, [](StoreProductsSetupBanner* w, bool pending) { w->setSetupPending(pending); });
}

void SessionChrome::follow(AppBreadcrumb* breadcrumb, AuthState* auth) {
  followSetup(breadcrumb, auth, [](AppBreadcrumb* w, bool pending) { w->setSetupPending(pending); });
}

void SessionChrome::follow(AppScaffold* scaffold, AuthState* auth) {
  followSetup(scaffold, auth, [](AppScaffold* w, bool pending) { w->setSetupPending(pending); });
}

void SessionChrome::follow(AppZelkaButton* button, AuthState* auth) {
  if (!button) return;
  button->refresh();
  if (auth) QObject::connect(auth, &AuthState::changed, button, &AppZelkaButton::refresh);
}

}  // namespace tavoro
