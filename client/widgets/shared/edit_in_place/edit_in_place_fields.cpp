/*
 * Switches an edit-in-place field between a desktop and a compact editor, and runs the time field,
 * which picks its editor per click. A member stores its parameters and calls the shared rebuild,
 * which asks the layout, creates the needed child through the member's own factory, hands it the
 * parameters and hides the other child. Window changes, the first show and a closing desktop
 * popover lead into the same rebuild. The time field instead parses its value for display, then
 * starts a detached task that waits for a picker and passes a changed time to the save callback.
 */
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include "app/helpers/detached_task.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"
#include "widgets/shared/kit_context.h"

#include <QVBoxLayout>

namespace tavoro {

std::optional<CompactValueStyle> compactEditInPlaceStyle(const std::optional<EditInPlaceTextStyle>& style) {
  if (!style) return std::nullopt;
  return CompactValueStyle{style->font, style->color};
}

namespace {

// A specific input type wins over the line count; only plain text looks at it. With maxLines 3,
// number stays number, while text becomes multiline.
FormKeyboardType compactEditInPlaceKeyboard(EditInPlaceKeyboard type, bool multiline) {
  switch (type) {
    case EditInPlaceKeyboard::number: return FormKeyboardType::number;
    case EditInPlaceKeyboard::phone: return FormKeyboardType::phone;
    case EditInPlaceKeyboard::email: return FormKeyboardType::email;
    case EditInPlaceKeyboard::url: return FormKeyboardType::url;
    case EditInPlaceKeyboard::text: break;
  }
  return multiline ? FormKeyboardType::multiline : FormKeyboardType::text;
}

}  // namespace

CompactDialogFieldOptions compactEditInPlaceDialogOptions(const EditInPlaceDialogFieldParams& p) {
  return {.value = p.value, .editValue = p.editValue, .title = p.title, .placeholder = p.placeholder,
          .emptyDisplayText = p.emptyDisplayText, .inputType = compactEditInPlaceKeyboard(p.inputType, p.maxLines > 1),
          .minLines = p.minLines, .maxLines = p.maxLines, .validator = p.validator, .onSave = p.onSave,
          .enabled = p.enabled, .valueStyle = compactEditInPlaceStyle(p.valueStyle),
          .emptyValueStyle = compactEditInPlaceStyle(p.emptyValueStyle), .isError = p.isError,
          .prefixText = p.prefixText, .semanticsIdentifier = p.semanticsIdentifier};
}

EditInPlaceDispatchField::EditInPlaceDispatchField(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A window crossing the threshold is a new build.
  new kit::WindowWatch(this, [this] {
    // The base constructor cannot build a branch, since makeBranch is pure virtual until the
    // member's constructor runs. Until that first rebuild, a window change is ignored here.
    if (_built && kit::hasDesktopChrome(this) != _desktop) rebuild();
  });
}

// The slot is a guarded pointer, so a branch that was destroyed reads as null and is made again on
// the next request.
QWidget* EditInPlaceDispatchField::ensureBranch(bool desktop) {
  QPointer<QWidget>& slot = desktop ? _desktopBranch : _compactBranch;
  if (!slot) {
    slot = makeBranch(desktop);
    layout()->addWidget(slot);
    if (desktop) {
      // A swap held back by an open popover happens once it is gone.
      connect(popoverOf(slot), &EditInPlacePopover::closed, this, [this] {
        // Queued, so the swap runs from the event loop after the popover has finished emitting,
        // not inside its signal. The layout is asked again then, because the window may have
        // crossed back meanwhile.
        if (kit::hasDesktopChrome(this) != _desktop) rebuild();
      }, Qt::QueuedConnection);
    }
  }
  return slot;
}

void EditInPlaceDispatchField::rebuild() {
  const bool want = kit::hasDesktopChrome(this);
  // Only leaving the desktop branch can be held back; a swap from compact to desktop goes ahead at
  // once.
  if (_built && want != _desktop && _desktop && _desktopBranch) {
    EditInPlacePopover* popover = popoverOf(_desktopBranch);
    if (popover && (popover->isOpen() || popover->isClosing())) {
      // The open editor still receives the new parameters, while _desktop stays true so that
      // branch() keeps naming the child on screen.
      applyTo(_desktopBranch, true);
      return;
    }
  }
  _desktop = want;
  _built = true;
  QWidget* shown = ensureBranch(_desktop);
  // Needed even for a branch just made: some members create their compact child empty and fill it
  // only here.
  applyTo(shown, _desktop);
  QWidget* other = _desktop ? _compactBranch : _desktopBranch;
  // Hidden before the other is shown, so the layout never has two visible children to place.
  if (other) other->hide();
  shown->show();
}

void EditInPlaceDispatchField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The layout answer may have changed while the field was hidden or before it sat in its final
  // window, so it is compared again on each show.
  if (kit::hasDesktopChrome(this) != _desktop) rebuild();
}

EditInPlaceDialogField::EditInPlaceDialogField(EditInPlaceDialogFieldParams params, QWidget* parent)
    : EditInPlaceDispatchField(parent), _params(std::move(params)) {
  setObjectName(QStringLiteral("edit_in_place_dialog_field"));
  rebuild();
}

void EditInPlaceDialogField::setParams(EditInPlaceDialogFieldParams params) {
  _params = std::move(params);
  rebuild();
}

DesktopEditInPlaceDialogField* EditInPlaceDialogField::desktopField() const {
  // The static cast relies on _desktop matching the kind of child that branch() returns, which
  // rebuild keeps in step.
  return usesDesktopChrome() ? static_cast<DesktopEditInPlaceDialogField*>(branch()) : nullptr;
}

CompactEditInPlaceDialogField* EditInPlaceDialogField::compactField() const {
  return usesDesktopChrome() ? nullptr : static_cast<CompactEditInPlaceDialogField*>(branch());
}

QWidget* EditInPlaceDialogField::makeBranch(bool desktop) {
  // The desktop branch takes every parameter but `semanticsIdentifier`, which names the compact display.
  if (desktop) return new DesktopEditInPlaceDialogField(_params, this);
  return new CompactEditInPlaceDialogField(compactEditInPlaceDialogOptions(_params), this);
}

void EditInPlaceDialogField::applyTo(QWidget* branch, bool desktop) {
  if (desktop) static_cast<DesktopEditInPlaceDialogField*>(branch)->setParams(_params);
  else static_cast<CompactEditInPlaceDialogField*>(branch)->setOptions(compactEditInPlaceDialogOptions(_params));
}

EditInPlacePopover* EditInPlaceDialogField::popoverOf(QWidget* desktopBranch) const {
  return static_cast<DesktopEditInPlaceDialogField*>(desktopBranch)->popover();
}

EditInPlaceTimePickerField::EditInPlaceTimePickerField(EditInPlaceTimePickerFieldParams params, QWidget* parent)
    : QWidget(parent), _display(new EditInPlaceValueDisplay(this)) {
  setObjectName(QStringLiteral("edit_in_place_time_field"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_display);
  connect(_display, &EditInPlaceValueDisplay::tapped, this, &EditInPlaceTimePickerField::onTapped);
  setParams(std::move(params));
}

void EditInPlaceTimePickerField::setParams(EditInPlaceTimePickerFieldParams params) {
  _params = std::move(params);
  // A value that does not parse is treated like an empty one: the placeholder is shown, and the
  // desktop picker starts from the default time.
  const std::optional<QTime> time = readEditInPlaceTime(_params.value);
  EditInPlaceValueDisplayParams d;
  d.isEmpty = !time.has_value();
  d.text = time ? formatEditInPlaceTime(*time) : _params.placeholder;
  d.enabled = _params.enabled;
  d.valueStyle = _params.valueStyle;
  d.emptyValueStyle = _params.emptyValueStyle;
  d.caption = _params.title;
  _display->setParams(d);
}

void EditInPlaceTimePickerField::onTapped() {
  if (!_params.enabled) return;
  // The layout is asked here only: the display is the same in both.
  const bool desktop = kit::hasDesktopChrome(this);
  emit editorRequested(desktop);
  runDetached(pickAndSave(desktop), QStringLiteral("picking a time"));
}

QCoro::Task<void> EditInPlaceTimePickerField::pickAndSave(bool desktop) {
  QPointer<EditInPlaceTimePickerField> self{this};
  // The value and callback are copied before the wait, because setParams may replace them or the
  // field may be destroyed while the picker is open. No member is read after the wait.
  const QString value = _params.value;
  const QTime start = readEditInPlaceTime(value).value_or(_params.defaultTime);
  EditInPlaceSave<QString> save = _params.onSave;
  std::optional<QString> picked;
  if (desktop) {
    const std::optional<QTime> time = co_await showTimePickerDialog(this, start);
    if (time) picked = editInPlaceTimeValue(*time);
  } else {
    picked = co_await showTimePickerSheet(this, _params.defaultTime, _params.title, value);
  }
  // The chosen time goes on even when the field has gone meanwhile; an unchanged one does not.
  if (!picked || *picked == value) co_return;
  runDetached(holdEditInPlaceSave(save, *picked), QStringLiteral("saving a time"));
}

}  // namespace tavoro
