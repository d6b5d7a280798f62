/*
 * Loads, adds and removes a variant's ingredients through the request functions it was given and
 * keeps the rows in memory. Each coroutine holds a guarded pointer to the list and checks it after
 * the wait, since the list may be deleted meanwhile. Adding and removing edit the rows directly
 * instead of loading again.
 */
#include "screens/admin/variant_page/variant_ingredient_list.h"

#include <utility>

#include "app/helpers/error_text.h"
#include "shared/helpers/variant_details_rules.h"

namespace tavoro {

VariantIngredientList::VariantIngredientList(VariantIngredientCalls calls, VariantUnitHost host, QObject* parent)
    : QObject(parent), _calls(std::move(calls)), _host(std::move(host)) {}

QSet<QString> VariantIngredientList::listedKeys() const { return listedIngredientVariantKeys(_rows); }

void VariantIngredientList::_setSaving(bool value) {
  if (_isSaving == value) return;
  _isSaving = value;
  emit changed();
}

QCoro::Task<bool> VariantIngredientList::load() {
  QPointer self{this};
  if (!_host.context()) co_return false;
  // Each read takes the next number. If read 2 starts while read 1 waits, read 1 finds 2 instead
  // of 1, drops its answer and leaves the loading flag to read 2.
  const quint64 generation = ++_generation;
  _isLoading = true;
  _error.reset();
  emit changed();
  std::optional<QList<VariantIngredient>> rows;
  try {
    rows = co_await _calls.load(_host.context());
  } catch (...) {
    logCaught(QStringLiteral("loading a variant's ingredients"));
  }
  if (!self || _host.closed() || generation != _generation) co_return false;
  if (rows) _rows = std::move(*rows);
  else _error = kLoadFailed;
  _isLoading = false;
  emit changed();
  co_return rows.has_value();
}

QCoro::Task<bool> VariantIngredientList::add(Id ingredientVariantId, Id unitId, double quantity) {
  QPointer self{this};
  if (!_host.context()) co_return false;
  _setSaving(true);
  std::optional<VariantIngredient> created;
  try {
    created = co_await _calls.create(_host.context(), std::move(ingredientVariantId), std::move(unitId), quantity);
  } catch (...) {
    if (self) _setSaving(false);
    throw;
  }
  if (!self) co_return false;
  if (created) _rows.prepend(std::move(*created));
  // Cleared directly, not through `_setSaving`, so one `changed` covers both the new row and the
  // flag.
  _isSaving = false;
  emit changed();
  co_return created.has_value();
}

QCoro::Task<bool> VariantIngredientList::remove(Id ingredientId) {
  QPointer self{this};
  if (!_host.context()) co_return false;
  _setSaving(true);
  bool deleted = false;
  try {
    deleted = co_await _calls.remove(_host.context(), ingredientId);
  } catch (...) {
    if (self) _setSaving(false);
    throw;
  }
  if (!self) co_return deleted;
  if (deleted) {
    // Ids are compared by their text form, and every matching row goes.
    const QString key = ingredientId.toText();
    _rows.removeIf([&key](const VariantIngredient& row) { return row.id.toText() == key; });
  }
  _isSaving = false;
  emit changed();
  co_return deleted;
}

}  // namespace tavoro
