#include "shared/services/locator_setup.h"

#include <memory>

#include "app/interceptor/api/api_interceptor.h"
#include "locator.h"
#include "shared/services/auth_service.h"
#include "shared/states/auth_state.h"
#include "shared/storage/local_storage.h"

namespace tavoro {

void setupLocator() {
  Locator& locator = Locator::instance();
  locator.registerLazySingleton<AuthState>([] { return std::make_unique<AuthState>(); });
  locator.registerExternal<ApiInterceptor>(ApiInterceptor::instance());
  locator.registerExternal<LocalStorage>(LocalStorage::instance());
  if (!locator.isRegistered<AuthService>()) {
    locator.put<AuthService>(std::make_unique<AuthService>(), {}, true);
  }
}

}  // namespace tavoro
