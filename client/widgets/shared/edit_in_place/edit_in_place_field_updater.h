// Keeps a built edit-in-place field in step with its page without disturbing it: the page makes
// the field's parameters again on every change, and the field gets them only when what it shows
// (value and edit texts, the empty text, the selected choice, enabled) changed. So an editor that
// is open, or waiting for its save, survives the page's busy flags and the reload after a save,
// and a reload that changes one field re-lays out one row.
#pragma once

#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

#include <QChar>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace tavoro {

// What a text field shows.
inline QString editInPlaceShownKey(const EditInPlaceDialogFieldParams& p) {
  return QStringList{p.value, p.editValue.value_or(QString()), p.emptyDisplayText.value_or(QString()),
                     p.enabled ? QStringLiteral("1") : QStringLiteral("0")}
      .join(QChar(0x1f));
}

// What a search picker shows (its items have an `id`).
template <typename T>
QString editInPlaceShownKey(const EditInPlaceSearchPickerFieldParams<T>& p) {
  return QStringList{p.valueText, p.selected ? p.selected->id.toText() : QStringLiteral("-"),
                     p.placeholder.value_or(QString()), p.enabled ? QStringLiteral("1") : QStringLiteral("0")}
      .join(QChar(0x1f));
}

// An updater for `field`: `params()` again, set only when its shown key differs from the last one
// (the first being `firstKey`, that of the parameters the field was built with).
template <typename Field, typename MakeParams>
std::function<void()> editInPlaceFieldUpdater(Field* field, MakeParams params, QString firstKey) {
  QPointer<Field> guard(field);
  auto shown = std::make_shared<QString>(std::move(firstKey));
  return [guard, params, shown] {
    if (!guard) return;
    auto next = params();
    QString key = editInPlaceShownKey(next);
    if (key == *shown) return;
    *shown = std::move(key);
    guard->setParams(std::move(next));
  };
}

}  // namespace tavoro
