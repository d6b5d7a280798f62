// What start-up puts in the registry before the first page is built.
#pragma once

namespace tavoro {

// AuthState, ApiInterceptor and LocalStorage (made on first use) and the permanent AuthService.
void setupLocator();

}  // namespace tavoro
