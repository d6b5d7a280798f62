/*
 * Turns a scope and a path into the address a REST call goes to, or into the text it is refused
 * with. `at` and `item` both pass through `scoped`, which asks the scope for its prefix afresh, so
 * one long-lived resource follows the selected store as it changes.
 */
#include "app/interceptor/api/api_resource.h"

#include "app/helpers/error_text.h"

namespace tavoro {

namespace {

ApiScope::StoreProvider& selectedStoreProvider() {
  // Built on first use, so it exists however early the provider is installed.
  static ApiScope::StoreProvider provider;
  return provider;
}

}  // namespace

ApiScope ApiScope::selectedStore() { return ApiScope(Kind::selectedStore, QString()); }

ApiScope ApiScope::store(QString storeId) { return ApiScope(Kind::store, std::move(storeId)); }

ApiScope ApiScope::platform() { return ApiScope(Kind::platform, QString()); }

ApiScope ApiScope::root() { return ApiScope(Kind::root, QString()); }

void ApiScope::setSelectedStoreProvider(StoreProvider provider) { selectedStoreProvider() = std::move(provider); }

std::optional<QString> ApiScope::prefix() const {
  if (_kind == Kind::platform) return QStringLiteral("/admin");
  if (_kind == Kind::root) return QString();
  std::optional<QString> storeId = _storeId;
  if (_kind == Kind::selectedStore) {
    const StoreProvider& provider = selectedStoreProvider();
    // Until a provider is installed the function is empty, and calling it would throw.
    storeId = provider ? provider() : std::nullopt;
  }
  // A blank id must not reach the path: it would leave "/admin/" with no store in it.
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId);
}

ApiResource::ApiResource(ApiScope scope, QString path, ApiResourceTexts texts)
    : _scope(std::move(scope)), _path(std::move(path)), _texts(std::move(texts)) {}

ApiTarget ApiResource::scoped(const QString& path) const {
  if (auto prefix = _scope.prefix()) return {*prefix + path, QString()};
  return {std::nullopt, _texts.noScope};
}

ApiTarget ApiResource::at(const QString& suffix) const { return scoped(_path + suffix); }

ApiTarget ApiResource::item(const QString& id, const QString& suffix) const {
  ApiTarget target = at(QStringLiteral("/") + pathSegment(id) + suffix);
  // Tested after `at`, so a missing scope is reported ahead of a blank id.
  if (target && id.trimmed().isEmpty()) return {std::nullopt, _texts.blankId.isEmpty() ? _texts.noScope : _texts.blankId};
  return target;
}

const Json* recordOf(const Json& data, std::string_view key) {
  if (!data.is_object()) return nullptr;
  const Json* inner = objectIfMapValue(data, key);
  // An empty object under `key` still wins over the outer data and so answers null. The pointer
  // may be `data` itself and must not outlive it.
  const Json* record = inner ? inner : &data;
  return record->empty() ? nullptr : record;
}

namespace api_resource_detail {

void logOutcome(const QString& what, const QString& message) {
  Debug::dLog(what + QStringLiteral(" — ") + message);
}

QString reportFailure(const QString& what, const std::exception_ptr& error) {
  reportActionFailure(what, error);
  return errorText(error);
}

}  // namespace api_resource_detail

}  // namespace tavoro
