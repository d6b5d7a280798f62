#pragma once
// What the controllers of the claim, policy and warranty item views share: the state flags the
// views read, the view the requests run with, the tag a view leases its controller under, one
// field save at a time and the delete.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

namespace tavoro {

class WarrantyDetailsController : public QObject {
  Q_OBJECT
 public:
  // `prefix` + id + "-" + a text unique to `frame` while it lives.
  static QString tagFor(const QString& prefix, const QString& id, const QObject* frame);

  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  bool isDeleting() const { return _deleting; }
  // True after any successful change; never false again.
  bool hasChanged() const { return _changed; }

  // The view the requests run with (their toasts and their end with the view).
  void bind(QPointer<QObject> context) { _context = context; }

 signals:
  void stateChanged();

 protected:
  explicit WarrantyDetailsController(QObject* parent = nullptr) : QObject(parent) {}

  // One PATCH through `request`: refused while one runs (`SaveInProgress`) or without an id (the
  // `noId` text); a returned record replaces `shown` and sets the changed flag; a failed request
  // reaches the caller, so the editor stays open.
  template <class Record>
  QCoro::Task<void> saveRecord(Id id, QString noId, std::optional<Record>* shown,
                               std::function<QCoro::Task<std::optional<Record>>(QPointer<QObject>, Id)> request);

  // True when the server confirmed the delete through `request`; nothing while one runs or
  // without an id. A refused delete has toasted; `what` names it in the log.
  QCoro::Task<bool> deleteRecord(Id id, QString what, std::function<QCoro::Task<bool>(QPointer<QObject>, Id)> request);

  QPointer<QObject> _context;
  bool _loading = true;
  bool _saving = false;
  bool _deleting = false;
  bool _changed = false;
};

template <class Record>
QCoro::Task<void> WarrantyDetailsController::saveRecord(
    Id id, QString noId, std::optional<Record>* shown,
    std::function<QCoro::Task<std::optional<Record>>(QPointer<QObject>, Id)> request) {
  QPointer<WarrantyDetailsController> self{this};
  if (_saving) throw SaveInProgress();
  if (id.isNone()) throw std::runtime_error(noId.toStdString());
  _saving = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  std::optional<Record> updated;
  try {
    updated = co_await request(context, id);
  } catch (...) {
    if (self) {
      _saving = false;
      emit stateChanged();
    }
    throw;
  }
  if (!self) co_return;
  _saving = false;
  if (updated) {
    *shown = std::move(updated);
    _changed = true;
  }
  emit stateChanged();
}

}  // namespace tavoro
