/*
 * Holds the parts of a paged list that do not depend on the item type: state setters that signal
 * real changes, the telling apart of failures, and the paired item signals. The template's load
 * and goToPage catch a fetch's exception and, unless failures are passed on or _isNoAnswer
 * matches, hand it to _reportFailure. Each _announce method emits the specific signal before
 * itemsChanged, because PaginatedListModelBase relies on that order.
 */
#include "shared/lists/paginated_list_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "shared/models/json_rules.h"

#include <atomic>

namespace tavoro {

// The first id is 1, and the atomic increment gives callers on different threads different ids.
quint64 newListLineageId() {
  static std::atomic<quint64> last{0};
  return ++last;
}

PaginationPayload PaginatedListControllerBase::paginationPayload() const {
  PaginationPayload payload;
  payload.keyword = _keyword;
  payload.page = _page;
  payload.limit = _limit;
  payload.sortBy = QStringLiteral("created_at");
  payload.orderBy = QStringLiteral("ASC");
  return payload;
}

// Records the sort without fetching, unlike applySort. An empty field clears the sort field but
// still stores the direction.
void PaginatedListControllerBase::stageSort(bool ascending, const QString& field) {
  _sortBy = field.isEmpty() ? std::nullopt : std::optional<QString>(field);
  _sortAscending = ascending;
  emit sortChanged();
}

void PaginatedListControllerBase::_setLoading(bool loading, bool loadingMore) {
  // Both flags are compared and stored together, so a change of both sends one signal.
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

namespace {

// An exception_ptr shows its type only when rethrown, so the error is thrown again here and caught
// by type.
bool listPageUnreadable(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const JsonTypeError&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace

QString PaginatedListControllerBase::failureText(const std::exception_ptr& error) {
  if (listPageUnreadable(error)) return kDecodeError;
  // A call's message is meant for the user; any other failure's text is not.
  const QString message = isApiError(error) ? errorText(error).trimmed() : QString();
  return message.isEmpty() ? errorText(nullptr) : message;
}

bool PaginatedListControllerBase::_isNoAnswer(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const NoAnswer&) {
    return true;
  } catch (...) {
  }
  return false;
}

void PaginatedListControllerBase::_reportFailure(const std::exception_ptr& error) {
  if (!error) return;
  // The log gets the underlying error text, while the user sees only the fixed sentence.
  if (listPageUnreadable(error)) {
    Debug::dLog(QStringLiteral("List page could not be read — ") + errorText(error));
    _setError(kDecodeError);
    UserMessages::error(kDecodeError);
    return;
  }
  Debug::dLog(QStringLiteral("List page failed — ") + errorText(error));
  _setError(failureText(error));
}

void PaginatedListControllerBase::_announceReset() {
  emit itemsReset();
  emit itemsChanged();
}

void PaginatedListControllerBase::_announceAppended(qsizetype first, qsizetype count) {
  emit itemsAppended(first, count);
  emit itemsChanged();
}

void PaginatedListControllerBase::_announceReplaced(qsizetype row) {
  emit itemReplaced(row);
  emit itemsChanged();
}

void PaginatedListControllerBase::_announcePrepended() {
  emit itemPrepended();
  emit itemsChanged();
}

}  // namespace tavoro
