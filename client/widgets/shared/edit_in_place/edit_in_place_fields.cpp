#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include "app/helpers/detached_task.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"
#include "widgets/shared/kit_context.h"

#include <QDebug>
#include <QHash>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QHash<int, EditInPlaceEditors::Opener>& eipOpeners() {
  static QHash<int, EditInPlaceEditors::Opener> openers;
  return openers;
}

int eipOpenerKey(EditInPlaceEditorKind kind, bool desktop) { return int(kind) * 2 + (desktop ? 1 : 0); }

}  // namespace

void EditInPlaceEditors::setOpener(EditInPlaceEditorKind kind, bool desktop, Opener opener) {
  eipOpeners()[eipOpenerKey(kind, desktop)] = std::move(opener);
}

const EditInPlaceEditors::Opener& EditInPlaceEditors::opener(EditInPlaceEditorKind kind, bool desktop) {
  return eipOpeners()[eipOpenerKey(kind, desktop)];
}

bool EditInPlaceEditors::open(const EditInPlaceEditorRequest& request) {
  const Opener& open = opener(request.kind, request.desktop);
  if (!open) {
    qWarning() << "edit in place: no editor installed for kind" << int(request.kind)
               << (request.desktop ? "desktop" : "compact");
    return false;
  }
  open(request);
  return true;
}

EditInPlaceDispatchField::EditInPlaceDispatchField(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _display = new EditInPlaceValueDisplay(this);
  layout->addWidget(_display);
  connect(_display, &EditInPlaceValueDisplay::tapped, this, [this] { onTapped(); });
  // A window crossing the threshold is a new build for the members that ask on each build.
  new kit::WindowWatch(this, [this] {
    if (asksOnBuild() && kit::hasDesktopChrome(this) != _desktop) rebuildFromParams();
  });
}

void EditInPlaceDispatchField::rebuild(const EditInPlaceValueDisplayParams& params) {
  if (asksOnBuild()) _desktop = kit::hasDesktopChrome(this);
  _display->setParams(params);
}

void EditInPlaceDispatchField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (asksOnBuild() && kit::hasDesktopChrome(this) != _desktop) rebuildFromParams();
}

EditInPlaceDialogField::EditInPlaceDialogField(EditInPlaceDialogFieldParams params, QWidget* parent)
    : EditInPlaceDispatchField(parent) {
  setObjectName(QStringLiteral("edit_in_place_dialog_field"));
  setParams(std::move(params));
}

void EditInPlaceDialogField::setParams(EditInPlaceDialogFieldParams params) {
  _params = std::move(params);
  rebuildFromParams();
}

void EditInPlaceDialogField::rebuildFromParams() {
  EditInPlaceValueDisplayParams d;
  d.text = editInPlaceDialogDisplayText(_params.value, _params.emptyDisplayText, _params.placeholder, &d.isEmpty);
  d.enabled = _params.enabled;
  d.multiLine = _params.maxLines > 1;
  d.isError = _params.isError;
  d.valueStyle = _params.valueStyle;
  d.emptyValueStyle = _params.emptyValueStyle;
  rebuild(d);
  // The compact display carries the screen's identifier; the desktop one does not.
  const QString id = _params.semanticsIdentifier.value_or(QString());
  display()->setAccessibleName(!_desktop && !id.isEmpty() ? id : QString());
}

void EditInPlaceDialogField::onTapped() {
  if (!_params.enabled) return;
  emit editorRequested(_desktop);
  EditInPlaceEditors::open({EditInPlaceEditorKind::dialog, _desktop, display(), std::any(_params)});
}

EditInPlaceTimePickerField::EditInPlaceTimePickerField(EditInPlaceTimePickerFieldParams params, QWidget* parent)
    : EditInPlaceDispatchField(parent) {
  setObjectName(QStringLiteral("edit_in_place_time_field"));
  setParams(std::move(params));
}

void EditInPlaceTimePickerField::setParams(EditInPlaceTimePickerFieldParams params) {
  _params = std::move(params);
  rebuildFromParams();
}

void EditInPlaceTimePickerField::rebuildFromParams() {
  const std::optional<QTime> time = readEditInPlaceTime(_params.value);
  EditInPlaceValueDisplayParams d;
  d.isEmpty = !time.has_value();
  d.text = time ? formatEditInPlaceTime(*time) : _params.placeholder;
  d.enabled = _params.enabled;
  d.valueStyle = _params.valueStyle;
  d.emptyValueStyle = _params.emptyValueStyle;
  rebuild(d);
}

void EditInPlaceTimePickerField::onTapped() {
  if (!_params.enabled) return;
  // The layout is asked here only: the display is the same in both.
  _desktop = kit::hasDesktopChrome(this);
  emit editorRequested(_desktop);
  runDetached(pickAndSave(_desktop), QStringLiteral("picking a time"));
}

QCoro::Task<void> EditInPlaceTimePickerField::pickAndSave(bool desktop) {
  QPointer<EditInPlaceTimePickerField> self{this};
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
