// The Units tab's state on every variant page: the unit conversions attached to the variant, their
// load (newest answer wins), and the unit changes (attach, detach, make default) with one busy flag.
//
// A child of the page's controller, which hands it the requests of its route (`VariantUnitCalls`)
// and tells it whether the page is bound and the controller still open (`VariantUnitHost`): a list
// whose controller has let go of it sends nothing new, and a request finishing after that touches
// nothing. Every change emits `changed` (the controller forwards it).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// A route's unit requests, with the page as the request context. Each throws when its request
// fails (the REST client has toasted it).
struct VariantUnitCalls {
  // The attached conversions (one page of 100 by id).
  std::function<QCoro::Task<QList<VariantUnit>>(QPointer<QObject> context)> load;
  // Attaches a company conversion; the created unit, or none when the answer carries none.
  std::function<QCoro::Task<std::optional<VariantUnit>>(QPointer<QObject> context, Id conversionId)> create;
  // Detaches a unit; the server's confirmation.
  std::function<QCoro::Task<bool>(QPointer<QObject> context, Id unitId)> remove;
  // Pages that keep a default unit: makes the unit the default; the unit back, or none.
  std::function<QCoro::Task<std::optional<VariantUnit>>(QPointer<QObject> context, Id unitId)> makeDefault;
  // The list after a confirmed default: every row flagged default exactly when it is `unitId`.
  std::function<QList<VariantUnit>(QList<VariantUnit> rows, const Id& unitId)> withDefault;
  // Whether a listed unit is the one a detach named.
  std::function<bool(const Id& listed, const Id& named)> sameUnit;
  // The load's failure, shown in the tab.
  QString loadFailed;
};

// What the list asks of its controller.
struct VariantUnitHost {
  // The page the requests go out for (none: not bound).
  std::function<QPointer<QObject>()> context;
  // The controller has let go (its page closed).
  std::function<bool()> closed;
};

class VariantUnitList : public QObject {
  Q_OBJECT

 public:
  VariantUnitList(VariantUnitCalls calls, VariantUnitHost host, QObject* parent);

  const QList<VariantUnit>& units() const { return _units; }
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& error() const { return _error; }
  // A unit change runs.
  bool isUpdating() const { return _isUpdating; }
  // The route keeps a default unit (it can make one).
  bool keepsDefault() const { return bool(_calls.makeDefault); }
  // The conversions already attached, as the pickers leave them out.
  QSet<QString> attachedKeys() const;

  // Puts in rows a route's own unit write answered (a unit's prices).
  void replace(QList<VariantUnit> rows);

  // Reads the list. True when this read's answer was kept; false without a page, once closed,
  // on a failure (`error` then holds the route's text, the rows shown stay) or when a newer read
  // started meanwhile. Never throws.
  QCoro::Task<bool> load();
  // Attaches one conversion; the new unit goes first. False while a unit change runs, without a
  // page, once closed, or without a unit in the answer. A failed request is passed on once the busy flag is cleared.
  QCoro::Task<bool> add(Id conversionId);
  // Detaches a unit; its rows go when the server confirms. False while a unit change runs,
  // without a page or once closed. A failed request is passed on once the
  // busy flag is cleared.
  QCoro::Task<bool> remove(Id unitId);
  // Makes the unit the default. True once the server gave it back (the flags then follow); false
  // while a unit change runs, without a page, once closed, or on a failure. Never throws.
  QCoro::Task<bool> makeDefault(Id unitId);

 signals:
  void changed();

 private:
  bool _open() const { return _host.context() && !_host.closed(); }
  bool _gone(const QPointer<VariantUnitList>& self) const { return !self || _host.closed(); }
  void _setUpdating(bool value);

  VariantUnitCalls _calls;
  VariantUnitHost _host;
  QList<VariantUnit> _units;
  bool _isLoading = false;
  std::optional<QString> _error;
  bool _isUpdating = false;
  // A read's answer is kept only while it is the newest.
  quint64 _generation = 0;
};

}  // namespace tavoro
