#include "screens/admin/returns_common/returns_api_core.h"

#include "shared/services/session_api.h"

namespace tavoro {

std::optional<QString> ReturnsApiCore::modulePath(const QString& module, const QString& suffix) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + module + suffix;
}

std::optional<QString> ReturnsApiCore::idSegment(const Id& id) {
  const QString text = id.toText();
  if (text.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/") + pathSegment(text);
}

}  // namespace tavoro
