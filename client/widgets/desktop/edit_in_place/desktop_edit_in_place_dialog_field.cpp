/*
 * Wires a clickable value to a popover text editor and carries the edited text to the caller's
 * save callback. A tap on the display goes through openEditInPlaceDialogPopover, which sizes the
 * popover with resolveEditInPlaceDialogPlacement and builds an EditInPlaceInputPopover from a copy
 * of the parameters. Save or Enter starts submitTask, which validates, marks the editor busy and
 * awaits saveDialogTextThenClose; that either closes the popover or hands back a message for the
 * input to show. The coroutines hold QPointers, because the popover or its content can go away
 * while a save is awaited. In the multi-line form, drags of the grip feed resizeBy, which keeps
 * height, row count and width in step.
 */
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tavoro {

namespace {

constexpr int kDialogPopoverPadding = 16;
constexpr int kDialogGripSize = 28;

// A specific input type wins over the multi-line flag: a multi-line field of type number still
// gets the number keyboard. Only plain text is split by the flag.
FormKeyboardType dialogKeyboard(EditInPlaceKeyboard type, bool multiline) {
  switch (type) {
    case EditInPlaceKeyboard::number: return FormKeyboardType::number;
    case EditInPlaceKeyboard::phone: return FormKeyboardType::phone;
    case EditInPlaceKeyboard::email: return FormKeyboardType::email;
    case EditInPlaceKeyboard::url: return FormKeyboardType::url;
    case EditInPlaceKeyboard::text: break;
  }
  return multiline ? FormKeyboardType::multiline : FormKeyboardType::text;
}

// Saves, then closes the popover on success; a failure or refusal leaves it open (the callback
// reports it).
QCoro::Task<std::optional<QString>> saveDialogTextThenClose(QPointer<EditInPlacePopover> popover,
                                                            EditInPlaceSave<QString> save, QString text) {
  // The arguments are taken by value, so they live in the coroutine frame and stay valid after the
  // caller has returned. The popover is tested only after the await, since it may have been
  // destroyed while the save ran.
  const EditInPlaceSaveResult result = co_await runEditInPlaceSave(std::move(save), std::move(text));
  if (result.ok() && popover) co_await popover->closeAsync();
  // A refusal ("Please wait …") is shown under the text; a failure's text is the callback's toast.
  if (result.status == EditInPlaceSaveStatus::refused) co_return result.text;
  // Success and failure look the same to the caller: no message to put under the text.
  co_return std::nullopt;
}

}  // namespace

// The placement needs a height before the content is measured, so these are estimates and not the
// real size. A layout change that makes the editor much taller should be matched here.
int estimateEditInPlaceDialogHeight(bool multiline) { return multiline ? 320 : 148; }

// Works in overlay coordinates, with y growing downwards. In a 1000 × 700 overlay, a single-line
// field at left 800, top 100, size 150 × 30 needs 148 + 8 = 156: 100 above is too little, 570
// below is enough, so the popover goes below.
EditInPlacePlacement resolveEditInPlaceDialogPlacement(const QRect& field, const QSize& overlay, bool multiline) {
  const int natural = EditInPlaceInputPopover::naturalWidth(multiline);
  // Without usable geometry the popover falls back to above, left-aligned, at its natural width.
  if (field.isEmpty() || overlay.isEmpty()) return {true, false, natural, 0};
  const int roomAbove = field.top();
  const int roomBelow = overlay.height() - roomAbove - field.height();
  const int need = estimateEditInPlaceDialogHeight(multiline) + 8;
  bool above;
  if (roomAbove >= need) above = true;
  else if (roomBelow >= need) above = false;
  else above = roomAbove >= roomBelow;
  // Both sides keep 12 free at the overlay's edge. For a field at left 800 and 150 wide in an
  // overlay of 1000, the right side has 188 and the left 938, so the popover is right-aligned.
  const int roomRight = overlay.width() - field.left() - 12;
  const int roomLeft = field.left() + field.width() - 12;
  const bool alignRight = roomRight < 280 && roomLeft > roomRight;
  // The lower bound of 200 also keeps the next clamp valid, as its upper limit can then never fall
  // below its lower one. On a very narrow overlay the popover may therefore be wider than the
  // measured room.
  const int room = std::clamp(alignRight ? roomLeft : roomRight, 200, 760);
  return {above, alignRight, std::clamp(natural, 200, room), 0};
}

// ---- grip ----

EditInPlaceResizeGrip::EditInPlaceResizeGrip(std::function<void(int, int)> onResize, QWidget* parent)
    : QWidget(parent), _onResize(std::move(onResize)) {
  setObjectName(QStringLiteral("edit_in_place_resize_grip"));
  setFixedSize(kDialogGripSize, kDialogGripSize);
  setMouseTracking(true);
  refreshCursor();
}

void EditInPlaceResizeGrip::refreshCursor() {
  // Dragging is tested first, because the hovered flag normally stays set during a drag and would
  // otherwise win.
  setCursor(_dragging ? Qt::ClosedHandCursor : _hovered ? Qt::OpenHandCursor : Qt::SizeFDiagCursor);
}

void EditInPlaceResizeGrip::setEmphasised(bool on) {
  const qreal target = on ? 1.0 : 0.0;
  const auto duration = timings().editInPlaceGripFade;
  // With no duration the end value is set at once and no animation is created.
  if (duration.count() <= 0) {
    _emphasis = target;
    update();
    return;
  }
  if (!_fade) {
    _fade = new QVariantAnimation(this);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _emphasis = v.toReal();
      update();
    });
  }
  _fade->stop();
  _fade->setDuration(int(duration.count()));
  // The fade starts from the current value, so turning round halfway does not jump: leaving at 0.4
  // fades from 0.4 to 0.
  _fade->setStartValue(_emphasis);
  _fade->setEndValue(target);
  _fade->start();
}

void EditInPlaceResizeGrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool dark = overlay::isDark();
  QColor tint = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
  tint.setAlphaF(dark ? 0.06 + 0.08 * _emphasis : 0.04 + 0.04 * _emphasis);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
  QColor line = overlay::muted();
  line.setAlphaF(0.55 + 0.40 * _emphasis);
  p.setPen(QPen(line, 1.5, Qt::SolidLine, Qt::RoundCap));
  // The strokes share a corner 7 in from the right and bottom edges. At a size of 28 that is 21,
  // so the shortest runs from (16, 21) to (21, 16) and the longest, with d = 14, from (7, 21) to
  // (21, 7).
  const qreal e = width() - 7.0;
  for (int i = 0; i < 3; ++i) {
    const qreal d = 5.0 + i * 4.5;
    p.drawLine(QPointF(e - d, e), QPointF(e, e - d));
  }
}

void EditInPlaceResizeGrip::enterEvent(QEnterEvent*) {
  _hovered = true;
  setEmphasised(true);
  refreshCursor();
}

void EditInPlaceResizeGrip::leaveEvent(QEvent*) {
  // The pointer may leave the grip in mid-drag. The hover state is kept until the release, which
  // works it out afresh.
  if (_dragging) return;
  _hovered = false;
  setEmphasised(false);
  refreshCursor();
}

void EditInPlaceResizeGrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  _dragging = true;
  _last = event->globalPosition().toPoint();
  setEmphasised(true);
  refreshCursor();
}

void EditInPlaceResizeGrip::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) return;
  // Global coordinates are needed because the grip moves with the area it resizes; local positions
  // would shift under the pointer and distort the deltas.
  const QPoint now = event->globalPosition().toPoint();
  const QPoint delta = now - _last;
  _last = now;
  if (!delta.isNull() && _onResize) _onResize(delta.x(), delta.y());
}

void EditInPlaceResizeGrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_dragging) return;
  _dragging = false;
  // Leave events were ignored during the drag, so hover is taken from where the button was
  // released.
  _hovered = rect().contains(event->position().toPoint());
  setEmphasised(_hovered);
  refreshCursor();
}

// ---- popover content ----

int EditInPlaceInputPopover::initialFieldHeight(int maxLines) {
  if (maxLines <= 1) return 0;
  // Counts 22 per line for at most 16 lines, plus 48. Five lines give 158, raised to 220; ten give
  // 268; sixteen or more give 400.
  return std::clamp(std::min(maxLines, 16) * 22 + 48, 220, 520);
}

// The initialisers build on each other: the width uses the multi-line flag and the ceiling.
// Members are initialised in the order the class declares them, so _multiline and _widthCeiling
// must stay declared before _popoverWidth.
EditInPlaceInputPopover::EditInPlaceInputPopover(const EditInPlaceDialogFieldParams& params, int placementWidth,
                                                 Submit onSubmit, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent),
      _multiline(params.maxLines > 1),
      _initial(params.startText()),
      _onSubmit(std::move(onSubmit)),
      _widthCeiling(std::clamp(placementWidth, 200, 760)),
      _popoverWidth(std::clamp(naturalWidth(_multiline), 200, _widthCeiling)),
      _fieldHeight(initialFieldHeight(params.maxLines)) {
  setObjectName(QStringLiteral("edit_in_place_input_popover"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogPopoverPadding, 14, kDialogPopoverPadding, kDialogPopoverPadding);
  layout->setSpacing(12);

  auto* title = new QLabel(params.title, this);
  title->setObjectName(QStringLiteral("edit_in_place_popover_title"));
  QFont tf = title->font();
  tf.setPixelSize(13);
  tf.setWeight(QFont::DemiBold);
  title->setFont(tf);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
  layout->addWidget(title);

  _input = new FormInput(this);
  _input->setObjectName(QStringLiteral("edit_in_place_popover_input"));
  _input->setHint(params.placeholder.value_or(QString()));
  _input->setValidator(params.validator);
  _input->setTextCapitalization(FormTextCapitalization::none);
  _input->setAutofocus(true);
  _input->setUnfocusOnTapOutside(true);
  if (_multiline) {
    // A scrolling box of as many rows as the area holds, so the text starts at the top.
    _input->setMaxLines(2);
    _input->setKeyboardType(dialogKeyboard(params.inputType, true));
    _input->setFixedHeight(_fieldHeight);
    // The grip is positioned by hand and not by a layout, so each resize of the input has to
    // trigger refresh().
    _input->installEventFilter(this);
    // Keeps the text clear of the corner that the grip covers.
    if (auto* edit = _input->textEdit()) edit->setContentsMargins(0, 0, kDialogGripSize - 8, kDialogGripSize - 8);
    QPointer<EditInPlaceInputPopover> self{this};
    _grip = new EditInPlaceResizeGrip([self](int dx, int dy) {
      if (self) self->resizeBy(dx, dy);
    }, _input);
  } else {
    _input->setMaxLines(1);
    _input->setKeyboardType(dialogKeyboard(params.inputType, false));
    if (params.prefixText && !params.prefixText->isEmpty()) {
      auto* prefix = new QLabel(*params.prefixText);
      prefix->setObjectName(QStringLiteral("edit_in_place_popover_prefix"));
      prefix->setContentsMargins(12, 0, 0, 0);
      _input->setPrefix(prefix);
    }
    _input->setOnFieldSubmitted([this](const QString&) { submit(); });
  }
  _input->setText(_initial);
  // Attached after the text is filled in, because refresh() uses both buttons without a null check
  // and they are created further down.
  _input->setOnChanged([this](const QString&) { refresh(); });
  layout->addWidget(_input);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addStretch(1);
  _cancel = new OutlineButton(QStringLiteral("Cancel"), std::move(onCancel), this);
  _cancel->setObjectName(QStringLiteral("edit_in_place_popover_cancel"));
  _cancel->setButtonWidth(96);
  _cancel->setButtonHeight(40);
  _save = new PrimaryButton(QStringLiteral("Save"), [this] { submit(); }, this);
  _save->setObjectName(QStringLiteral("edit_in_place_popover_save"));
  kit::setDefaultAction(_save);
  _save->setButtonWidth(96);
  _save->setButtonHeight(40);
  row->addWidget(_cancel);
  row->addWidget(_save);
  layout->addLayout(row);
  setFixedWidth(_popoverWidth - 2);
  if (_multiline) fitAreaRows();
  refresh();
}

QString EditInPlaceInputPopover::text() const { return _input->text(); }

// Surrounding white space does not count as a change: with "Ann" at the start, "Ann " is not
// dirty, so neither Save nor Enter does anything.
bool EditInPlaceInputPopover::isDirty() const { return text().trimmed() != _initial.trimmed(); }

// Converts the pixel height into whole rows, leaving 24 out of the count. A height of 268 with a
// line spacing of 16 gives 244 / 16 = 15 rows; the result is at least 2, which keeps the input
// multi-line.
void EditInPlaceInputPopover::fitAreaRows() {
  auto* edit = _input->textEdit();
  if (!edit) return;
  const int row = std::max(1, QFontMetrics(edit->font()).lineSpacing());
  _input->setMaxLines(std::max(2, (_fieldHeight - 24) / row));
}

bool EditInPlaceInputPopover::eventFilter(QObject* watched, QEvent* event) {
  // Only observes the resize; the event still goes on to the input.
  if (watched == _input && event->type() == QEvent::Resize) refresh();
  return QWidget::eventFilter(watched, event);
}

// Brings the buttons and the grip in line with the current state. Call it after any change to
// _busy, the text or the input's size.
void EditInPlaceInputPopover::refresh() {
  _save->setEnabled(!_busy && isDirty());
  _save->setLoading(_busy);
  _cancel->setEnabled(!_busy);
  if (_grip && _input) _grip->move(_input->width() - kDialogGripSize - 1, _input->height() - kDialogGripSize - 1);
}

void EditInPlaceInputPopover::submit() {
  // Enter reaches this without going through the Save button, so the button's disabled state alone
  // would not stop a second save or an unchanged one.
  if (_busy || !isDirty()) return;
  runDetached(submitTask(), QStringLiteral("saving an edit-in-place text"));
}

QCoro::Task<void> EditInPlaceInputPopover::submitTask() {
  QPointer<EditInPlaceInputPopover> self{this};
  // Validation sees the text as typed; a message blocks the save and stays until the next submit.
  if (!_input->validate()) co_return;
  // Set before the await, so that further submits are turned away while the save is pending.
  _busy = true;
  refresh();
  const QString text = _input->text().trimmed();
  std::optional<QString> message;
  if (_onSubmit) message = co_await _onSubmit(text);
  // A successful save closes the popover, which can destroy this object; no member may be touched
  // before this check.
  if (!self) co_return;
  _busy = false;
  refresh();
  if (message) _input->setError(*message);
}

void EditInPlaceInputPopover::resizeBy(int dx, int dy) {
  if (!_multiline) return;
  _fieldHeight = std::clamp(_fieldHeight + dy, 120, 520);
  // The usual minimum is 280, but a ceiling below that lowers it to 200, because std::clamp
  // requires its lower limit not to exceed the upper one. A ceiling of 240 thus allows 200 to 240.
  const int minimum = _widthCeiling >= 280 ? 280 : 200;
  _popoverWidth = std::clamp(_popoverWidth + dx, minimum, _widthCeiling);
  _input->setFixedHeight(_fieldHeight);
  fitAreaRows();
  setFixedWidth(_popoverWidth - 2);
  refresh();
  // The panel follows through its layout request.
  updateGeometry();
}

// Must give the same width as the setFixedWidth calls in the constructor and resizeBy().
QSize EditInPlaceInputPopover::sizeHint() const { return {_popoverWidth - 2, QWidget::sizeHint().height()}; }

// ---- opening ----

bool openEditInPlaceDialogPopover(EditInPlacePopover* popover, const EditInPlaceDialogFieldParams& params) {
  if (!popover || !params.enabled || popover->isOpen() || popover->isClosing()) return false;
  QPointer<EditInPlacePopover> pop{popover};
  return popover->open([pop, params](const EditInPlacePlacement& placement) -> QWidget* {
    // The save lambda is not a coroutine itself: it passes copies to a free function, so the
    // running task does not depend on the lambda's captures, which may be destroyed together with
    // the content.
    auto* content = new EditInPlaceInputPopover(
        params, placement.width,
        [pop, save = params.onSave](QString text) { return saveDialogTextThenClose(pop, save, std::move(text)); },
        [pop] {
          if (pop) pop->close();
        });
    // The content is the connection's context, so the connection ends when the content is
    // destroyed.
    QObject::connect(content->input(), &FormInput::changed, content, [pop] {
      if (pop) pop->reposition();
    });
    return content;
  });
}

// ---- field ----

EditInPlaceValueDisplayParams DesktopEditInPlaceDialogField::displayParams(const EditInPlaceDialogFieldParams& p) {
  EditInPlaceValueDisplayParams d;
  d.isEmpty = p.value.trimmed().isEmpty();
  // Falls back from the value to the empty text, then the placeholder, then "-". A value of only
  // spaces counts as empty, while a filled one is shown untrimmed. The fallbacks are chosen by
  // being set, so an empty text that is set but blank still wins over the placeholder.
  d.text = !d.isEmpty ? p.value : p.emptyDisplayText ? *p.emptyDisplayText : p.placeholder ? *p.placeholder : QStringLiteral("-");
  d.enabled = p.enabled;
  d.multiLine = p.maxLines > 1;
  d.isError = p.isError;
  d.valueStyle = p.valueStyle;
  d.emptyValueStyle = p.emptyValueStyle;
  d.fontSize = 13;
  d.caption = p.title;
  return d;
}

DesktopEditInPlaceDialogField::DesktopEditInPlaceDialogField(EditInPlaceDialogFieldParams params, QWidget* parent)
    : QWidget(parent), _display(new EditInPlaceValueDisplay(this)) {
  setObjectName(QStringLiteral("desktop_edit_in_place_dialog_field"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_display);
  // Reads _params when a placement is requested, so a later change of maxLines counts without
  // rebuilding the popover.
  _popover = new EditInPlacePopover(this, [this](const QRect& field, const QSize& overlay) {
    return resolveEditInPlaceDialogPlacement(field, overlay, _params.maxLines > 1);
  });
  connect(_display, &EditInPlaceValueDisplay::tapped, this, &DesktopEditInPlaceDialogField::openPopover);
  setParams(std::move(params));
}

// Updates the display at once, but an editor that is already built keeps the starting text and
// save callback it was opened with.
void DesktopEditInPlaceDialogField::setParams(EditInPlaceDialogFieldParams params) {
  _params = std::move(params);
  _display->setParams(displayParams(_params));
}

EditInPlaceInputPopover* DesktopEditInPlaceDialogField::inputPopover() const {
  return qobject_cast<EditInPlaceInputPopover*>(_popover->content());
}

// The result is dropped on purpose: a tap while the field is disabled, or its popover is open or
// closing, simply does nothing.
void DesktopEditInPlaceDialogField::openPopover() { openEditInPlaceDialogPopover(_popover, _params); }

QCoro::Task<void> DesktopEditInPlaceDialogField::closePopover() { return _popover->closeAsync(); }

}  // namespace tavoro
