/*
 * Shows one read-only text and puts a new QuickViewValue in its place whenever the text changes.
 */
#include "screens/admin/warranties/policy_details/policy_value_slot.h"

#include <QVBoxLayout>

#include "widgets/shared/detail/quick_view_sidebar.h"

namespace tavoro {

PolicyValueSlot::PolicyValueSlot(QWidget* parent) : QWidget(parent), _column(new QVBoxLayout(this)) {
  _column->setContentsMargins(0, 0, 0, 0);
  setValue(std::nullopt);
}

void PolicyValueSlot::setValue(const std::optional<QString>& text) {
  // In the constructor's call both text and _text are empty; without _set that would pass for a
  // repeat and no value would be created.
  if (_set && text == _text) return;
  _set = true;
  _text = text;
  if (_value) {
    _column->removeWidget(_value);
    _value->deleteLater();
  }
  _value = new QuickViewValue(text);
  _column->addWidget(_value);
}

QString PolicyValueSlot::shownText() const { return _value ? _value->shownText() : QString(); }

}  // namespace tavoro
