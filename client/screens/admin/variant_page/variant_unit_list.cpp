/*
 * Keeps the attached units in step with the server's answers. A request tests that the page is
 * bound and open, marks itself busy, waits, tests again that the list is still wanted, then
 * settles rows and flags before one signal. Reads are numbered so that the newest wins, while unit
 * changes share one flag that turns a second change away.
 */
#include "screens/admin/variant_page/variant_unit_list.h"

#include <exception>
#include <utility>

#include "app/helpers/error_text.h"
#include "shared/helpers/variant_details_rules.h"

namespace tavoro {

VariantUnitList::VariantUnitList(VariantUnitCalls calls, VariantUnitHost host, QObject* parent)
    : QObject(parent), _calls(std::move(calls)), _host(std::move(host)) {}

QSet<QString> VariantUnitList::attachedKeys() const { return attachedUnitConversionKeys(_units); }

void VariantUnitList::_setUpdating(bool value) {
  if (_isUpdating == value) return;
  _isUpdating = value;
  emit changed();
}

void VariantUnitList::replace(QList<VariantUnit> rows) {
  _units = std::move(rows);
  emit changed();
}

QCoro::Task<bool> VariantUnitList::load() {
  QPointer self{this};
  if (!_open()) co_return false;
  const quint64 generation = ++_generation;
  _isLoading = true;
  _error.reset();
  emit changed();
  // Stays without a value when the request throws, which tells a failure apart from a successful
  // answer with zero rows.
  std::optional<QList<VariantUnit>> rows;
  try {
    rows = co_await _calls.load(_host.context());
  } catch (...) {
    logCaught(QStringLiteral("loading a variant's units"));
  }
  // If a first read holds 1 and a second raises the counter to 2, the first finds 1 != 2 and
  // leaves _isLoading alone, as the second read clears it.
  if (_gone(self) || generation != _generation) co_return false;
  if (rows) _units = std::move(*rows);
  else _error = _calls.loadFailed;
  _isLoading = false;
  emit changed();
  co_return rows.has_value();
}

QCoro::Task<bool> VariantUnitList::add(Id conversionId) {
  QPointer self{this};
  if (!_open() || _isUpdating) co_return false;
  _setUpdating(true);
  std::optional<VariantUnit> created;
  try {
    created = co_await _calls.create(_host.context(), std::move(conversionId));
  } catch (...) {
    // Without this the flag would stay set after a failure and later unit changes would be
    // refused.
    if (!_gone(self)) _setUpdating(false);
    throw;
  }
  if (_gone(self)) co_return false;
  if (created) _units.prepend(std::move(*created));
  _isUpdating = false;
  emit changed();
  // Moving the unit out leaves the optional engaged, so this is still true after the prepend.
  co_return created.has_value();
}

QCoro::Task<bool> VariantUnitList::remove(Id unitId) {
  QPointer self{this};
  if (!_open() || _isUpdating) co_return false;
  _setUpdating(true);
  bool removed = false;
  try {
    removed = co_await _calls.remove(_host.context(), unitId);
  } catch (...) {
    if (!_gone(self)) _setUpdating(false);
    throw;
  }
  if (_gone(self)) co_return false;
  // The route's comparison decides which rows go. If it matches none, the rows stay as they are
  // and the result is still true.
  if (removed) _units.removeIf([this, &unitId](const VariantUnit& unit) { return _calls.sameUnit(unit.id, unitId); });
  _isUpdating = false;
  emit changed();
  co_return removed;
}

QCoro::Task<bool> VariantUnitList::makeDefault(Id unitId) {
  QPointer self{this};
  if (!_open() || _isUpdating || !_calls.makeDefault) co_return false;
  _setUpdating(true);
  std::optional<VariantUnit> chosen;
  try {
    chosen = co_await _calls.makeDefault(_host.context(), unitId);
  } catch (...) {
    logCaught(QStringLiteral("setting a variant's default unit"));
  }
  if (_gone(self)) co_return false;
  // The current rows are moved away and replaced by the result, so withDefault has to return the
  // whole list, not just the chosen row.
  if (chosen) _units = _calls.withDefault(std::move(_units), unitId);
  _isUpdating = false;
  emit changed();
  co_return chosen.has_value();
}

}  // namespace tavoro
