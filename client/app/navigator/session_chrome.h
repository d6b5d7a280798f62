// Feeds the kit's session-dependent chrome from the sign-in state, for the pages and frames that
// place it: each call sets the widget from `auth` now and again at every notification, for the
// widget's life. The widgets themselves only show what they are given.
//
//   auto* crumbs = new AppBreadcrumb(items, page);
//   SessionChrome::follow(crumbs, auth);
#pragma once

namespace tavoro {

class AppBreadcrumb;
class AppScaffold;
class AppZelkaButton;
class AuthState;
class StoreProductsSetupBanner;

class SessionChrome {
 public:
  // The store product set-up is pending (`StoreProductsSetupGate::shouldShowSetup`).
  static void follow(StoreProductsSetupBanner* banner, AuthState* auth);
  static void follow(AppBreadcrumb* breadcrumb, AuthState* auth);
  static void follow(AppScaffold* scaffold, AuthState* auth);
  // Shows and hides with the role and the store's modules.
  static void follow(AppZelkaButton* button, AuthState* auth);
};

}  // namespace tavoro
