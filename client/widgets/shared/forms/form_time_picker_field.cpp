/*
 * Shows a stored time in a read-only input and turns a click or Enter on it into one run of a time
 * picker. Presses, taps and submits lead to pick(), which starts the coroutine runPick(). The
 * result leaves through report() and is not written to _value, so the box changes only when
 * setValue() is called with it. _picking stays set for the whole wait and keeps a second picker
 * from opening over the first.
 */
#include "widgets/shared/forms/form_time_picker_field.h"

#include "app/helpers/detached_task.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"
#include "widgets/shared/kit_context.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QColor timeFieldIconColor() {
  // The alpha is cut to a whole number: 0.54 * 255 gives 137 on dark, 0.45 * 255 gives 114 on
  // light.
  return kit::isDark() ? QColor(255, 255, 255, int(0.54 * 255)) : QColor(0, 0, 0, int(0.45 * 255));
}

}  // namespace

FormTimePickerField::FormTimePickerField(const QString& label, QTime defaultTime, QWidget* parent)
    : QWidget(parent), _label(label), _defaultTime(defaultTime) {
  setObjectName(QStringLiteral("time_field"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _input = new FormInput(label, this);
  _input->setObjectName(QStringLiteral("time_field_input"));
  _input->setReadOnly(true);
  _input->setTextCapitalization(FormTextCapitalization::none);
  _input->setHint(QStringLiteral("hh:mm AM"));
  auto* clock = new AppIconView(AppIcon::schedule, 18);
  clock->setObjectName(QStringLiteral("time_field_icon"));
  clock->setColor(timeFieldIconColor());
  _input->setSuffixIcon(clock);
  _input->setOnTap([this] { pick(); });
  _input->setOnFieldSubmitted([this](const QString&) { pick(); });
  _input->box()->installEventFilter(this);
  clock->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(_input), _input->box(), _input->editor()}) w->setCursor(Qt::PointingHandCursor);
  column->addWidget(_input);
  kit::onThemeChange(this, [clock] { clock->setColor(timeFieldIconColor()); });
}

void FormTimePickerField::setValue(const QString& value) {
  _value = value;
  _input->setText(formatSheetTimeLabel(value));
  _input->clearError();
}

void FormTimePickerField::setLabel(const QString& label) {
  _label = label;
  _input->setLabel(label);
}

void FormTimePickerField::setPlaceholder(const QString& placeholder) {
  _input->setHint(placeholder);
}

void FormTimePickerField::setRequired(bool required) {
  _input->setRequired(required);
}

void FormTimePickerField::setValidator(FormInput::Validator validator) {
  _input->setValidator(std::move(validator));
}

QString FormTimePickerField::shownText() const {
  return _input->text();
}

void FormTimePickerField::pick() {
  // One click can arrive both through the event filter and through the input's tap callback;
  // _picking lets only the first one through.
  if (!isEnabled() || _picking) return;
  runDetached(runPick(), QStringLiteral("picking a time"));
}

QCoro::Task<> FormTimePickerField::runPick() {
  // The field can be destroyed while the picker is open, so self is tested after each wait before
  // a member is touched.
  QPointer<FormTimePickerField> self{this};
  _picking = true;
  const std::optional<QTime> current = TimeTexts::parse(_value);
  if (kit::hasDesktopChrome(this)) {
    const std::optional<QTime> picked = co_await showTimePickerDialog(this, current.value_or(_defaultTime));
    if (!self) co_return;
    _picking = false;
    // The dialog reports the time it shows even when it is the current one.
    if (picked) report(TimeTexts::format(*picked));
  } else {
    const std::optional<QString> picked = co_await showTimePickerSheet(this, _defaultTime, _label, _value);
    if (!self) co_return;
    // Cleared before report(), so a handler that calls pick() again is not turned away.
    _picking = false;
    if (picked) report(*picked);
  }
}

void FormTimePickerField::report(const QString& value) {
  if (_onChanged) _onChanged(value);
  emit changed(value);
}

bool FormTimePickerField::eventFilter(QObject* watched, QEvent* event) {
  // A left press on the box or the clock is consumed here; one on the editor passes on and picks
  // through the tap callback.
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      watched != _input->editor()) {
    pick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FormTimePickerField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace tavoro
