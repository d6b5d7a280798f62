/*
 * Builds the small widgets shared by the policy views: a value text that is swapped for a new
 * widget when its text changes, and the padded card around the notes editor.
 */
#include "screens/admin/warranties/policy_details/policy_details_parts.h"

#include "widgets/shared/cards/section_card.h"

#include <QVBoxLayout>

#include "widgets/shared/detail/quick_view_sidebar.h"

namespace tavoro {

PolicyValueSlot::PolicyValueSlot(QWidget* parent) : QWidget(parent), _column(new QVBoxLayout(this)) {
  _column->setContentsMargins(0, 0, 0, 0);
  setValue(std::nullopt);
}

void PolicyValueSlot::setValue(const std::optional<QString>& text) {
  // Without `_set` the constructor's call would return here, since `_text` starts out equal to
  // nullopt, and the slot would begin with no value widget.
  if (_set && text == _text) return;
  _set = true;
  _text = text;
  if (_value) {
    // Taken out of the layout at once because deleteLater() acts only when control returns to the
    // event loop.
    _column->removeWidget(_value);
    _value->deleteLater();
  }
  _value = new QuickViewValue(text);
  _column->addWidget(_value);
}

SectionCardOptions policyCardOptions(const QString& title, QWidget* trailing) {
  SectionCardOptions options;
  options.title = title;
  options.trailing = trailing;
  return options;
}

SectionCard* policyNotesCard(QWidget* field, const QString& objectName) {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 10, 16, 10);
  column->addWidget(field);
  auto* card = new SectionCard(body, policyCardOptions(QStringLiteral("Notes")));
  card->setObjectName(objectName);
  return card;
}

QString PolicyValueSlot::shownText() const { return _value ? _value->shownText() : QString(); }

}  // namespace tavoro
