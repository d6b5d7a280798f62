// What every variant page's controller is built on: the page it is bound to (the context its
// requests go out for), whether the page has let go of it, its change signal, the registry tag that
// keeps two pages of one variant apart, and the shared tab parts it owns — the Units tab's state
// (`VariantUnitList`) and the picture upload (`VariantPicture`), which it hands its route's
// requests.
//
// Once closed (`onClose`, called by the registry when the page lets go), running work touches
// nothing and new work sends nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "screens/admin/variant_page/variant_picture.h"
#include "screens/admin/variant_page/variant_unit_list.h"

namespace tavoro {

class VariantPageCore : public QObject {
  Q_OBJECT

 public:
  // "variant-details-" + variant id + "-" + the page's identity.
  static QString registryTag(const QString& variantId, const QString& pageIdentity);

  void onClose() { _closed = true; }
  bool isClosed() const { return _closed; }
  // The bound page (none before `init`).
  QWidget* hostContext() const { return _context; }

 signals:
  void changed();

 protected:
  // `units` and `picture` are the route's requests; the parts are made as children.
  VariantPageCore(VariantUnitCalls units, VariantPictureCalls picture, QObject* parent);

  QPointer<QObject> _requestContext() const { return QPointer<QObject>(_context.data()); }
  // Whether the route can ask the server about this variant at all (the units ask nothing
  // otherwise).
  virtual bool _canSend() const { return true; }
  void _setFlag(bool& flag, bool value);
  // A write's end: its flag cleared unless the controller is closed.
  void _endWrite(bool& flag);

  QPointer<QWidget> _context;
  bool _closed = false;
  VariantUnitList* _units;
  VariantPicture* _picture;
};

}  // namespace tavoro
