/*
 * Runs an edit from the tap to the stored value. A tap on the value line reaches `open()`, which
 * puts a new dialog into an overlay route; the Save button and the input's submit both end in
 * `save()`, which starts `runSave()` as a detached coroutine. Its result closes the route or makes
 * the dialog editable again. `_saving` is the state that ties these steps together: it blocks a
 * second save and keeps the button off.
 */
#include "widgets/shared/edit_in_place/compact_edit_in_place_dialog_field.h"

#include "app/helpers/detached_task.h"
#include "shared/helpers/compact_edit_in_place_rules.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_colors.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

// Takes what it needs from `options` here and keeps only the save callback and the starting text,
// so options given to the field later don't reach an open dialog.
CompactEditInPlaceInputDialog::CompactEditInPlaceInputDialog(const CompactDialogFieldOptions& options, QWidget* parent)
    : QFrame(parent), _onSave(options.onSave), _start(options.editValue.value_or(options.value)) {
  setObjectName(QStringLiteral("edit_in_place_dialog"));
  setAttribute(Qt::WA_TranslucentBackground);

  _header = new DialogHeader(AppIcon::edit, options.title);

  _input = new FormInput;
  _input->setSemanticsIdentifier(QStringLiteral("edit_in_place_input"));
  _input->setKeyboardType(options.inputType);
  _input->setHint(options.placeholder.value_or(QString()));
  _input->setTextCapitalization(FormTextCapitalization::none);
  _input->setUnfocusOnTapOutside(true);
  // Fewer starting lines than the most: the box starts at `minLines` and grows with its text;
  // otherwise it shows exactly `minLines` lines.
  const int minLines = std::max(1, options.minLines);
  // With 1 and 4 the box is multiline and starts at one line, with 3 and 3 it gets three lines,
  // and with 1 and 1 neither branch runs.
  if (minLines < options.maxLines) {
    _input->setMultiline(true);
    _input->setMaxLines(minLines);
  } else if (minLines > 1) {
    _input->setMaxLines(minLines);
  }
  if (options.prefixText) {
    auto* prefix = new QLabel(*options.prefixText);
    prefix->setObjectName(QStringLiteral("edit_in_place_prefix"));
    _input->setPrefix(prefix);
  }
  // Set before `changed` is connected: `textChanged()` uses `_footer`, which doesn't exist yet.
  _input->setText(_start);
  // Checked only when Save is pressed.
  _input->setValidator(options.validator);
  _input->setAutofocus(true);
  connect(_input, &FormInput::changed, this, [this] { textChanged(); });
  connect(_input, &FormInput::submitted, this, [this] { save(); });

  _message = new QLabel;
  _message->setObjectName(QStringLiteral("edit_in_place_message"));
  _message->setWordWrap(true);
  {
    QPalette palette = _message->palette();
    palette.setColor(QPalette::WindowText, FormInput::errorTextColor());
    _message->setPalette(palette);
    QFont font = _message->font();
    font.setPixelSize(12);
    _message->setFont(font);
  }
  _message->hide();

  auto* form = new QWidget;
  auto* formLayout = new QVBoxLayout(form);
  formLayout->setContentsMargins(20, 12, 20, 20);
  formLayout->setSpacing(8);
  formLayout->addWidget(_input);
  formLayout->addWidget(_message);

  DialogFooterOptions footer;
  footer.primaryLabel = QStringLiteral("Save");
  footer.secondaryLabel = QStringLiteral("Cancel");
  footer.bottomRadius = radius;
  footer.onPrimary = [this] { save(); };
  _footer = new DialogFooter(footer);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_header);
  layout->addWidget(form);
  // Takes up spare height, so the footer stays at the bottom edge.
  layout->addStretch(1);
  layout->addWidget(_footer);
  // Gives Save its first state, now that the footer exists.
  textChanged();
}

// Only the rounded shape is filled; the translucent background leaves the corners see-through.
void CompactEditInPlaceInputDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), radius, radius);
  painter.fillPath(path, overlay::surface());
}

void CompactEditInPlaceInputDialog::textChanged() {
  _footer->primaryButton()->setEnabled(!_saving && compactDialogCanSave(_input->text(), _start));
  // The text box may have grown or shrunk a line. There is no route yet when the constructor calls
  // this, hence the null check.
  if (auto* route = OverlayRoute::of(this)) route->relayout();
}

void CompactEditInPlaceInputDialog::setSaving(bool saving) {
  _saving = saving;
  _footer->setBusy(saving);
  // Save's state depends on the flag and the text together, so it is worked out again after either
  // changes.
  textChanged();
}

void CompactEditInPlaceInputDialog::showMessage(const QString& text) {
  _message->setText(text);
  _message->setVisible(!text.isEmpty());
  if (auto* route = OverlayRoute::of(this)) route->relayout();
}

void CompactEditInPlaceInputDialog::save() {
  // Submitting from the input doesn't go through the button, so its enabled state alone wouldn't
  // stop a second or an unchanged save.
  if (_saving || !compactDialogCanSave(_input->text(), _start)) return;
  showMessage({});
  if (!_input->validate()) {
    // The validator's error can change the input's height.
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  // Must come before the task starts: a QCoro task runs at once up to its first suspension, and a
  // save that ends without waiting would otherwise have its `setSaving(false)` overwritten.
  setSaving(true);
  // The save outlives the dialog when the dialog is closed meanwhile.
  runDetached(runSave(QPointer(this), _onSave, _input->text().trimmed()), QStringLiteral("saving an edited value"));
}

// Static, with its arguments by value: the coroutine frame owns the callback and the text, and
// reaches the dialog only through `self`, which turns null if the dialog is deleted during the
// wait.
QCoro::Task<void> CompactEditInPlaceInputDialog::runSave(QPointer<CompactEditInPlaceInputDialog> self,
                                                        EditInPlaceSave<QString> onSave, QString text) {
  const EditInPlaceSaveResult result = co_await runEditInPlaceSave<QString>(std::move(onSave), std::move(text));
  if (!self) co_return;
  OverlayRoute* route = OverlayRoute::of(self);
  // The dialog was dismissed during the save, so the result has nothing left to update.
  if (!route || route->isClosing()) co_return;
  if (result.ok()) {
    // `_saving` stays set, so no further save can start while the route closes.
    route->close({});
    co_return;
  }
  // A failure is the screen's to report; only the refusal says something here.
  if (result.status == EditInPlaceSaveStatus::refused) self->showMessage(result.text);
  self->setSaving(false);
}

OverlayRoute* openCompactEditInPlaceDialog(QWidget* context, const CompactDialogFieldOptions& options) {
  auto* dialog = new CompactEditInPlaceInputDialog(options);
  OverlayRoute* route = openCenteredDialog(
      context, dialog, DialogSize{CompactEditInPlaceInputDialog::width, CompactEditInPlaceInputDialog::maxHeight});
  QPointer<CompactEditInPlaceInputDialog> guard(dialog);
  // Focus is set on the next pass of the event loop, after this function has returned. With the
  // dialog as context, the call is dropped if the dialog is deleted first.
  QTimer::singleShot(0, dialog, [guard] {
    if (guard && guard->input()->editor()) guard->input()->editor()->setFocus(Qt::OtherFocusReason);
  });
  return route;
}

CompactEditInPlaceDialogField::CompactEditInPlaceDialogField(CompactDialogFieldOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _display(new CompactEditInPlaceValueDisplay(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_display);
  connect(_display, &CompactEditInPlaceValueDisplay::tapped, this, [this] { open(); });
  apply();
}

void CompactEditInPlaceDialogField::setOptions(CompactDialogFieldOptions options) {
  _options = std::move(options);
  apply();
}

void CompactEditInPlaceDialogField::apply() {
  // The line shows `value`, not `editValue`: a field may show "1,200.00" while its editor starts
  // with "1200".
  const CompactDisplayText shown = compactDialogDisplay(_options.value, _options.emptyDisplayText, _options.placeholder);
  _display->setText(shown.text);
  _display->setCaption(_options.title);
  _display->setEmpty(shown.empty);
  _display->setMultiline(_options.maxLines > 1);
  _display->setEditable(_options.enabled);
  _display->setError(_options.isError);
  _display->setValueStyle(_options.valueStyle);
  _display->setEmptyStyle(_options.emptyValueStyle);
  if (_options.semanticsIdentifier) _display->setAccessibilityIdentifier(*_options.semanticsIdentifier);
}

void CompactEditInPlaceDialogField::open() {
  // A route that is already closing doesn't count as open, so a tap during that time opens a new
  // dialog.
  if (!_options.enabled || (_route && !_route->isClosing())) return;
  _route = openCompactEditInPlaceDialog(this, _options);
}

}  // namespace tavoro
