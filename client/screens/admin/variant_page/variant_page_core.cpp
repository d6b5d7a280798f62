/*
 * Wires the two tab parts to the controller: each part gets functions that read the controller's
 * state when called, and its change signal is passed on as the controller's own.
 */
#include "screens/admin/variant_page/variant_page_core.h"

#include <utility>

namespace tavoro {

VariantPageCore::VariantPageCore(VariantUnitCalls units, VariantPictureCalls picture, QObject* parent)
    : QObject(parent) {
  VariantUnitHost host;
  // _canSend is asked anew each time the list wants its context, never during construction, when a
  // derived override would not yet apply. A null pointer makes the list's _open false.
  host.context = [this] { return _canSend() ? _requestContext() : QPointer<QObject>(); };
  host.closed = [this] { return _closed; };
  _units = new VariantUnitList(std::move(units), std::move(host), this);
  connect(_units, &VariantUnitList::changed, this, &VariantPageCore::changed);
  picture.closed = [this] { return _closed; };
  _picture = new VariantPicture(std::move(picture), this);
  connect(_picture, &VariantPicture::changed, this, &VariantPageCore::changed);
}

QString VariantPageCore::registryTag(const QString& variantId, const QString& pageIdentity) {
  return QStringLiteral("variant-details-") + variantId + QLatin1Char('-') + pageIdentity;
}

void VariantPageCore::_setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  emit changed();
}

void VariantPageCore::_endWrite(bool& flag) {
  if (!_closed) _setFlag(flag, false);
}

}  // namespace tavoro
