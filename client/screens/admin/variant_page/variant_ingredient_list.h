// The Ingredients tab's state on a variant page whose route keeps ingredients: the supplies the
// variant is made of, their load (newest answer wins), and the add and remove with one busy flag.
//
// A child of the page's controller, which hands it the route's requests (`VariantIngredientCalls`)
// and its host (`VariantUnitHost`: the bound page, whether the controller let go). Every change
// emits `changed` (the controller forwards it).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/variant_page/variant_unit_list.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// A route's ingredient requests, with the page as the request context. Each throws when its
// request fails (the REST client has toasted it).
struct VariantIngredientCalls {
  // The variant's ingredients (one page of 100 by id).
  std::function<QCoro::Task<QList<VariantIngredient>>(QPointer<QObject> context)> load;
  // Adds a supply variant in a quantity of a unit; the created row, or none.
  std::function<QCoro::Task<std::optional<VariantIngredient>>(QPointer<QObject> context, Id ingredientVariantId,
                                                              Id unitId, double quantity)>
      create;
  // Removes an ingredient; the server's confirmation.
  std::function<QCoro::Task<bool>(QPointer<QObject> context, Id ingredientId)> remove;
};

class VariantIngredientList : public QObject {
  Q_OBJECT

 public:
  static inline const QString kLoadFailed = QStringLiteral("Failed to load ingredients");

  VariantIngredientList(VariantIngredientCalls calls, VariantUnitHost host, QObject* parent);

  const QList<VariantIngredient>& rows() const { return _rows; }
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& error() const { return _error; }
  bool isSaving() const { return _isSaving; }
  // The supplies already listed, as the picker leaves them out.
  QSet<QString> listedKeys() const;

  // Reads the list. True when this read's answer was kept; false without a page, once closed, on
  // a failure ("Failed to load ingredients", the rows shown stay) or when a newer read started
  // meanwhile. Never throws.
  QCoro::Task<bool> load();
  // Adds one ingredient; the new row goes first. False without a page or without a row in the
  // answer. A failed request is passed on once the busy flag is cleared.
  QCoro::Task<bool> add(Id ingredientVariantId, Id unitId, double quantity);
  // Removes the rows with that id when the server confirms; answers the server's flag. A failed
  // request is passed on once the busy flag is cleared.
  QCoro::Task<bool> remove(Id ingredientId);

 signals:
  void changed();

 private:
  void _setSaving(bool value);

  VariantIngredientCalls _calls;
  VariantUnitHost _host;
  QList<VariantIngredient> _rows;
  bool _isLoading = false;
  std::optional<QString> _error;
  bool _isSaving = false;
  quint64 _generation = 0;
};

}  // namespace tavoro
