/*
 * Holds the part of a paged list controller that does not depend on the item type: the page
 * request, the staged sort, and the loading and error state. The setters for loading and error
 * signal only on a real change, so a listener may redraw on each signal.
 */
#include "screens/admin/shared/paginated_list_controller.h"

#include "app/helpers/debug.h"
#include "shared/models/json_rules.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

PaginationPayload PaginatedListControllerBase::paginationPayload() const {
  PaginationPayload payload;
  payload.keyword = _keyword;
  payload.page = _page;
  payload.limit = _limit;
  payload.sortBy = QStringLiteral("created_at");
  payload.orderBy = QStringLiteral("ASC");
  return payload;
}

// Stores the choice and signals it; nothing is requested here. An empty `field` becomes no field,
// while the direction is kept either way.
void PaginatedListControllerBase::stageSort(bool ascending, const QString& field) {
  _sortBy = field.isEmpty() ? std::nullopt : std::optional<QString>(field);
  _sortAscending = ascending;
  emit sortChanged();
}

void PaginatedListControllerBase::_setLoading(bool loading, bool loadingMore) {
  if (_isLoading == loading && _isLoadingMore == loadingMore) return;
  _isLoading = loading;
  _isLoadingMore = loadingMore;
  emit loadingChanged();
}

void PaginatedListControllerBase::_setError(std::optional<QString> message) {
  if (_errorMessage == message) return;
  _errorMessage = std::move(message);
  emit errorChanged();
}

// Rethrows the stored exception to sort it by type. A page that cannot be read also sets the error
// message and shows it in a toast.
void PaginatedListControllerBase::_reportFailure(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const JsonTypeError& decode) {
    Debug::dLog(QStringLiteral("List page could not be read — ") + QString::fromUtf8(decode.what()));
    _setError(kDecodeError);
    Toaster::error(kDecodeError);
  } catch (const std::exception& other) {
    Debug::dLog(QStringLiteral("List page failed — ") + QString::fromUtf8(other.what()));
  } catch (...) {
  }
}

}  // namespace tavoro
