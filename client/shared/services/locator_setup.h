// What start-up puts in the registry before the first page is built: AuthState, ApiInterceptor
// and LocalStorage (made on first use) and the permanent AuthService.
#pragma once

namespace tavoro {

void setupLocator();

}  // namespace tavoro
