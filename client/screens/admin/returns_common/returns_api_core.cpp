/*
 * Binds a module path to the selected store along with the shared failure texts.
 */
#include "screens/admin/returns_common/returns_api_core.h"

namespace tavoro {

ApiResource ReturnsApiCore::module(const QString& path, const QString& caller) {
  return ApiResource(ApiScope::selectedStore(), path, {caller, kUnreadableReply, kNoStoreSelected, kNoReturnSelected});
}

}  // namespace tavoro
