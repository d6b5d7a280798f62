#include "screens/admin/variant_page/variant_page_controller.h"

#include <utility>

#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"

namespace tavoro {

VariantPageController::VariantPageController(VariantPageCalls calls, QObject* parent)
    : QObject(parent), _record(std::move(calls.record)), _status(std::move(calls.status)), _unitAdded(std::move(calls.unitAdded)),
      _passOnUnitFailures(calls.passOnUnitFailures) {
  VariantUnitHost host;
  host.context = [this] { return _canSend() ? _requestContext() : QPointer<QObject>(); };
  host.closed = [this] { return _closed; };
  if (calls.ingredients) {
    _ingredients = new VariantIngredientList(std::move(*calls.ingredients), host, this);
    connect(_ingredients, &VariantIngredientList::changed, this, &VariantPageController::changed);
  }
  _units = new VariantUnitList(std::move(calls.units), std::move(host), this);
  connect(_units, &VariantUnitList::changed, this, &VariantPageController::changed);
  calls.picture.closed = [this] { return _closed; };
  _picture = new VariantPicture(std::move(calls.picture), this);
  connect(_picture, &VariantPicture::changed, this, &VariantPageController::changed);
}

QString VariantPageController::registryTag(const QString& variantId, const QString& pageIdentity) {
  return QStringLiteral("variant-details-") + variantId + QLatin1Char('-') + pageIdentity;
}

void VariantPageController::_setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  emit changed();
}

void VariantPageController::_endWrite(bool& flag) {
  if (!_closed) _setFlag(flag, false);
}

QCoro::Task<void> VariantPageController::loadUnitConversions(bool force) {
  QPointer self{this};
  if (!force && _loadedTabs.contains(Tab::units)) co_return;
  if (!co_await _units->load() || !self || _closed) co_return;
  _loadedTabs.insert(Tab::units);
  _unitsLoaded();
}

QCoro::Task<bool> VariantPageController::addUnitConversion(Id conversionId) {
  try {
    co_return co_await _units->add(std::move(conversionId));
  } catch (...) {
    if (_passOnUnitFailures) throw;
    logCaught(QStringLiteral("attaching a unit conversion"));
  }
  co_return false;
}

QCoro::Task<bool> VariantPageController::deleteUnitConversion(Id unitId) {
  try {
    co_return co_await _units->remove(std::move(unitId));
  } catch (...) {
    if (_passOnUnitFailures) throw;
    logCaught(QStringLiteral("detaching a unit conversion"));
  }
  co_return false;
}

const QList<VariantIngredient>& VariantPageController::ingredients() const {
  static const QList<VariantIngredient> none;
  return _ingredients ? _ingredients->rows() : none;
}

const std::optional<QString>& VariantPageController::ingredientsError() const {
  static const std::optional<QString> none;
  return _ingredients ? _ingredients->error() : none;
}

QCoro::Task<void> VariantPageController::loadIngredients(bool force) {
  QPointer self{this};
  if (!_ingredients || (!force && _loadedTabs.contains(Tab::ingredients))) co_return;
  if (co_await _ingredients->load() && self) _loadedTabs.insert(Tab::ingredients);
}

QCoro::Task<void> VariantPageController::pickAndAddIngredient(QPointer<QWidget> context, IngredientPicker picker) {
  QPointer self{this};
  if (!_ingredients || _ingredients->isSaving() || !picker) co_return;
  const auto picked = co_await picker(context.data(), excludedIngredientKeys());
  if (!self || !picked || !context) co_return;
  const bool added = co_await addIngredient(picked->ingredientVariant.id, picked->unitId, picked->quantity);
  if (self && added) UserMessages::normal(QStringLiteral("Ingredient added"));
}

QCoro::Task<bool> VariantPageController::addIngredient(Id ingredientVariantId, Id unitId, double quantity) {
  if (!_ingredients) co_return false;
  co_return co_await _ingredients->add(std::move(ingredientVariantId), std::move(unitId), quantity);
}

QCoro::Task<bool> VariantPageController::deleteIngredient(Id ingredientId) {
  if (!_ingredients) co_return false;
  co_return co_await _ingredients->remove(std::move(ingredientId));
}

QCoro::Task<void> VariantPageController::readVariant() {
  QPointer self{this};
  if (!_context || _closed) co_return;
  if (!_canSend()) {
    // Nothing the server could be asked about.
    _isLoading = false;
    _errorMessage = kVariantNotFound;
    emit changed();
    co_return;
  }
  const quint64 generation = ++_readGeneration;
  _isLoading = true;
  _errorMessage.reset();
  emit changed();
  VariantRecordRead read;
  try {
    read = co_await _record.read(_requestContext());
  } catch (...) {
    logCaught(QStringLiteral("reading a variant"));
    read = VariantRecordRead{};
    read.failed = true;
  }
  if (!self || _closed || generation != _readGeneration) co_return;
  if (read.variant) {
    if (*read.variant) {
      _variant = std::move(*read.variant);
    } else {
      if (_record.missingClears) _variant.reset();
      _errorMessage = kVariantNotFound;
    }
  }
  if (read.apply) read.apply();
  if (read.failed) {
    _errorMessage = kLoadFailed;
    _loadedTabs.remove(Tab::details);
  } else {
    _loadedTabs.insert(Tab::details);
  }
  _isLoading = false;
  emit changed();
}

QCoro::Task<void> VariantPageController::refresh() {
  QPointer self{this};
  const QSet<Tab> had = _loadedTabs;
  _loadedTabs.clear();
  co_await readVariant();
  if (!self || _closed) co_return;
  co_await _reloadTabs(had);
}

QCoro::Task<void> VariantPageController::updateVariantStatus(QPointer<QWidget> context, ProductStatus status) {
  QPointer self{this};
  if (!_status.send || _isUpdatingStatus || _closed) co_return;
  _setFlag(_isUpdatingStatus, true);
  const QString label = status.label();
  bool taken = false;
  try {
    taken = co_await _status.send(QPointer<QObject>(context.data()), label);
    if (taken && self && !_closed) co_await _status.reload();
  } catch (...) {
    logCaught(QStringLiteral("changing a variant's status"));
    taken = false;
  }
  if (!self || _closed) co_return;
  if (taken) UserMessages::normal(_status.setAs + label);
  else UserMessages::error(_status.failed);
  _endWrite(_isUpdatingStatus);
}

QCoro::Task<void> VariantPageController::pickAndUploadImage(QPointer<QWidget> context) {
  co_await _picture->pickAndUpload(std::move(context));
}

QCoro::Task<bool> VariantPageController::setDefaultUnitConversion(Id unitId) {
  QPointer self{this};
  if (!_units->keepsDefault() || !_context || _closed || _units->isUpdating()) co_return false;
  const bool chosen = co_await _units->makeDefault(std::move(unitId));
  if (!self || _closed) co_return false;
  if (chosen) {
    _defaultUnitChanged();
    UserMessages::normal(kDefaultUpdated);
  } else {
    UserMessages::error(kDefaultFailed);
  }
  emit changed();
  co_return chosen;
}

QCoro::Task<void> VariantPageController::_attachPicked(Id conversionId) {
  QPointer self{this};
  bool added = false;
  try {
    added = co_await _units->add(std::move(conversionId));
  } catch (...) {
    logCaught(QStringLiteral("attaching a picked unit conversion"));
  }
  if (self && !_closed && added && !_unitAdded.isEmpty()) UserMessages::normal(_unitAdded);
}

}  // namespace tavoro
