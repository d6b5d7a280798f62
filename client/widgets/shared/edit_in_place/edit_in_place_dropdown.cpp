/*
 * Shows a choice as a line of text that a click turns into a select box with save and cancel
 * buttons. The two forms are pages of one stack, and _editing tells which is in use. _pending
 * carries the choice through: the picker writes it, save() passes it to the callback and cancel()
 * puts back _params.value. apply() redraws both pages from _pending and _params, so it runs after
 * each change to either.
 */
#include "widgets/shared/edit_in_place/edit_in_place_dropdown.h"

#include "app/helpers/detached_task.h"
#include "widgets/shared/edit_in_place/edit_in_place_inline_button.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QToolButton>

namespace tavoro {

// _pending reads the member because the argument has been moved from by then; this needs _params
// to be declared ahead of _pending in the class.
EditInPlaceDropdown::EditInPlaceDropdown(EditInPlaceDropdownParams params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)), _pending(_params.value) {
  setObjectName(QStringLiteral("edit_in_place_dropdown"));
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);

  auto* displayPage = new QWidget(this);
  auto* displayRow = new QHBoxLayout(displayPage);
  displayRow->setContentsMargins(0, 0, 0, 0);
  _display = new QWidget(displayPage);
  _display->setObjectName(QStringLiteral("edit_in_place_dropdown_display"));
  // A plain widget has no clicked signal, so eventFilter() watches for the mouse release, here and
  // on the select box.
  _display->installEventFilter(this);
  auto* line = new QHBoxLayout(_display);
  line->setContentsMargins(0, 2, 0, 2);
  line->setSpacing(6);
  _displayLabel = new QLabel(_display);
  _displayLabel->setWordWrap(true);
  _displayLabel->setTextFormat(Qt::PlainText);
  auto* pencil = new AppIconView(AppIcon::edit, 14, _display);
  QColor grey = QColor::fromRgba(0xFF6B7280);
  grey.setAlphaF(0.6);
  pencil->setColor(grey);
  line->addWidget(_displayLabel, 1);
  line->addWidget(pencil, 0, Qt::AlignVCenter);
  // Aligned left, the display keeps to its own width, so a click on the free part of the row does
  // not start editing.
  displayRow->addWidget(_display, 0, Qt::AlignLeft | Qt::AlignVCenter);
  displayRow->addStretch(1);
  NonSelectable::apply(_display, true);
  // Added first and so index 0, the page that save() and cancel() return to by number.
  _stack->addWidget(displayPage);

  _editor = new QWidget(this);
  auto* row = new QHBoxLayout(_editor);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _select = new QWidget(_editor);
  _select->setObjectName(QStringLiteral("edit_in_place_dropdown_select"));
  // Lets the plain widget draw the background and border that apply() gives it by style sheet.
  _select->setAttribute(Qt::WA_StyledBackground);
  _select->installEventFilter(this);
  auto* selectRow = new QHBoxLayout(_select);
  selectRow->setContentsMargins(12, 10, 12, 10);
  _selectLabel = new QLabel(_select);
  selectRow->addWidget(_selectLabel, 1);
  auto* arrow = new AppIconView(AppIcon::arrowDropDown, 18, _select);
  // apply() finds the arrow again by this name to recolour it with the theme, so the two strings
  // must match.
  arrow->setObjectName(QStringLiteral("edit_in_place_dropdown_arrow"));
  selectRow->addWidget(arrow);
  NonSelectable::apply(_select, true);
  row->addWidget(_select, 1);
  row->addSpacing(4);
  _save = editInPlaceInlineButton(_editor, AppIcon::check, 0xFF4CAF50, QStringLiteral("Save"));
  _save->setObjectName(QStringLiteral("edit_in_place_dropdown_save"));
  row->addWidget(_save);
  row->addSpacing(2);
  _cancel = editInPlaceInlineButton(_editor, AppIcon::close, 0xFFF44336, QStringLiteral("Cancel"));
  _cancel->setObjectName(QStringLiteral("edit_in_place_dropdown_cancel"));
  row->addWidget(_cancel);
  _stack->addWidget(_editor);

  connect(_save, &QToolButton::clicked, this, &EditInPlaceDropdown::save);
  connect(_cancel, &QToolButton::clicked, this, &EditInPlaceDropdown::cancel);
  kit::onThemeChange(this, [this] { apply(); });
  apply();
}

void EditInPlaceDropdown::setParams(EditInPlaceDropdownParams params) {
  _params = std::move(params);
  // An edit in progress keeps its own choice. If the value was A, the user picked B and new
  // parameters bring C, the box still shows B, while cancel() goes to C.
  if (!_editing) _pending = _params.value;
  apply();
}

void EditInPlaceDropdown::startEditing() {
  _editing = true;
  _stack->setCurrentWidget(_editor);
  apply();
}

void EditInPlaceDropdown::save() {
  // Once the first click has ended the edit, another one saves nothing.
  if (!_editing) return;
  _editing = false;
  _stack->setCurrentIndex(0);
  // _pending is not reset, so the line shows the new choice at once, without waiting for the
  // callback. It stays until setParams() brings the owner's value.
  apply();
  if (_params.onSave) {
    // Runs even when the choice is unchanged or there is none, so the callback has to accept both.
    runDetached(holdEditInPlaceSave(_params.onSave, _pending), QStringLiteral("saving an inline choice"));
  }
}

void EditInPlaceDropdown::cancel() {
  // Takes the value from the current parameters, not the one held when editing began.
  _pending = _params.value;
  _editing = false;
  _stack->setCurrentIndex(0);
  apply();
}

void EditInPlaceDropdown::openPicker() {
  // Needs an edit in progress and something to pick from: a search function or a list of options.
  if (!_editing || (!_params.search && !_params.options)) return;
  runDetached(pick(), QStringLiteral("picking an inline choice"));
}

QCoro::Task<void> EditInPlaceDropdown::pick() {
  // The widget may be destroyed while the sheet is open, so what follows the wait goes through
  // this pointer.
  QPointer<EditInPlaceDropdown> self{this};
  const auto labelOf = [](const DSearchItem& item) { return item.label; };
  std::optional<DSearchItem> picked;
  // The search function wins when both it and a list are given.
  if (_params.search) {
    AsyncSearchPickerOptions<DSearchItem> o;
    o.hint = QStringLiteral("Search %1...").arg(_params.label);
    o.labelOf = labelOf;
    o.title = QStringLiteral("Select %1").arg(_params.label);
    o.searchFunction = _params.search;
    o.selected = _pending;
    picked = co_await SearchPickerSheet::showAsync<DSearchItem>(this, std::move(o));
  } else {
    SearchPickerOptions<DSearchItem> o;
    o.items = *_params.options;
    o.labelOf = labelOf;
    o.title = QStringLiteral("Select %1").arg(_params.label);
    o.hint = QStringLiteral("Search %1...").arg(_params.label);
    o.selected = _pending;
    picked = co_await SearchPickerSheet::show<DSearchItem>(this, std::move(o));
  }
  // Leaving the sheet without a choice keeps the earlier _pending.
  if (!self || !picked) co_return;
  // Only the pending choice changes; the callback hears of it when save() runs.
  self->_pending = picked;
  self->apply();
}

void EditInPlaceDropdown::apply() {
  const bool dark = kit::isDark();
  const QColor text = QColor::fromRgba(dark ? 0xFFE0E0E0 : 0xFF1F2933);
  QFont f = QApplication::font();
  f.setPixelSize(14);
  // The display line: an id of "-1" is no choice.
  const bool chosen = _pending && _pending->id != QStringLiteral("-1");
  QFont df = f;
  df.setItalic(!chosen);
  _displayLabel->setFont(df);
  _displayLabel->setText(chosen ? _pending->label : _params.placeholder);
  // The style sheets carry the font too: a sheet on a label drops a font set beforehand.
  _displayLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-size: 14px;%2 }")
                                   .arg(overlay::css(chosen ? text : QColor::fromRgba(0xFF6B7280)),
                                        chosen ? QString() : QStringLiteral(" font-style: italic;")));
  // The select box: any pending item is a choice.
  const QColor grey = QColor::fromRgba(dark ? 0xFF9E9E9E : 0xFF6B7280);
  QFont sf = f;
  sf.setItalic(!_pending);
  _selectLabel->setFont(sf);
  _selectLabel->setText(_pending ? _pending->label : _params.placeholder);
  _selectLabel->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: transparent; font-size: 14px;%2 }")
          .arg(overlay::css(_pending ? text : grey), _pending ? QString() : QStringLiteral(" font-style: italic;")));
  if (auto* arrow = _select->findChild<AppIconView*>(QStringLiteral("edit_in_place_dropdown_arrow"))) arrow->setColor(grey);
  // The selector names the box itself, so the border and the background do not spread to the label
  // and the arrow inside it.
  _select->setStyleSheet(QStringLiteral("#edit_in_place_dropdown_select { background: %1; border: 1px solid %2;"
                                        " border-radius: 14px; }")
                             .arg(dark ? QStringLiteral("#1E1E1E") : QStringLiteral("#FFFFFF"),
                                  dark ? QStringLiteral("#4A4A4A") : QStringLiteral("#C8C8C8")));
}

bool EditInPlaceDropdown::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == _display) {
      startEditing();
      // The release is consumed here, so it goes no further once the page has changed.
      return true;
    }
    if (watched == _select) {
      openPicker();
      return true;
    }
  }
  // Other events, including presses and other mouse buttons, carry on as usual.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
