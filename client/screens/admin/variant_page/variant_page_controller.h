// What every variant page's controller is built on: the page it is bound to (the context its
// requests go out for), whether the page has let go of it, its change signal, the registry tag that
// keeps two pages of one variant apart, the variant record, and the writes the routes share — the
// Units tab's state (`VariantUnitList`), the picture upload (`VariantPicture`), the status change
// and the default unit — each run on the route's requests and texts (`VariantPageCalls`).
//
// Once closed (`onClose`, called by the registry when the page lets go), running work touches
// nothing and new work sends nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/variant_page/variant_picture.h"
#include "screens/admin/variant_page/variant_unit_list.h"
#include "shared/models/all_status.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// A route's status change. Unset `send`: the route has none.
struct VariantStatusCalls {
  // Sends the status label for the asking page; true once the server took it. Throws when the
  // request fails (the REST client has toasted it).
  std::function<QCoro::Task<bool>(QPointer<QObject> context, QString label)> send;
  // Reads the variant again after a taken change (never throws).
  std::function<QCoro::Task<void>()> reload;
  // The success toast is this followed by the label ("Variant set as Active").
  QString setAs;
  QString failed;
};

// What differs between the routes: their requests for the shared parts and the texts they show.
struct VariantPageCalls {
  VariantUnitCalls units;
  VariantPictureCalls picture;
  VariantStatusCalls status;
  // Toasted when a conversion picked in the page's dialog was attached; empty: nothing.
  QString unitAdded;
};

class VariantPageController : public QObject {
  Q_OBJECT

 public:
  static inline const QString kDefaultUpdated = QStringLiteral("Default unit updated");
  static inline const QString kDefaultFailed = QStringLiteral("Failed to set default unit");

  // "variant-details-" + variant id + "-" + the page's identity.
  static QString registryTag(const QString& variantId, const QString& pageIdentity);

  void onClose() { _closed = true; }
  bool isClosed() const { return _closed; }
  // The bound page (none before `init`).
  QWidget* hostContext() const { return _context; }

  const std::optional<Variant>& variant() const { return _variant; }
  const QList<VariantUnit>& variantUnits() const { return _units->units(); }
  bool isUpdatingUnits() const { return _units->isUpdating(); }
  bool isUploadingImage() const { return _picture->isUploading(); }
  bool isUpdatingStatus() const { return _isUpdatingStatus; }

  // Sends the status for `context`; once taken, reads the variant again and toasts the route's
  // "… set as " + label, else its failure text. Nothing while one runs, once closed, or on a
  // route without one. Never throws.
  QCoro::Task<void> updateVariantStatus(QPointer<QWidget> context, ProductStatus status);
  // Picks one picture and uploads it as the variant's thumbnail, then reads the variant again.
  QCoro::Task<void> pickAndUploadImage(QPointer<QWidget> context);
  // Makes the unit the default ("Default unit updated" / "Failed to set default unit"); the
  // route then chooses its display unit again. False without a toast on a route that keeps no
  // default; false while a unit change runs, without a page, once closed or on a failure.
  QCoro::Task<bool> setDefaultUnitConversion(Id unitId);

 signals:
  void changed();

 protected:
  explicit VariantPageController(VariantPageCalls calls, QObject* parent);

  QPointer<QObject> _requestContext() const { return QPointer<QObject>(_context.data()); }
  // Whether the route can ask the server about this variant at all (the units ask nothing
  // otherwise).
  virtual bool _canSend() const { return true; }
  // After a confirmed default unit.
  virtual void _defaultUnitChanged() {}
  // Attaches a conversion the page's dialog picked and toasts the route's `unitAdded`; a failed
  // request (toasted by the REST client) leaves the units as they were. Never throws.
  QCoro::Task<void> _attachPicked(Id conversionId);
  void _setFlag(bool& flag, bool value);
  // A write's end: its flag cleared unless the controller is closed.
  void _endWrite(bool& flag);

  QPointer<QWidget> _context;
  bool _closed = false;
  std::optional<Variant> _variant;
  VariantUnitList* _units;
  VariantPicture* _picture;

 private:
  VariantStatusCalls _status;
  QString _unitAdded;
  bool _isUpdatingStatus = false;
};

}  // namespace tavoro
