/*
 * Builds a wrapping flow of filter controls above a footer with the apply button, and paints the
 * rounded surface behind them. The value map belongs to the owner: a control's report goes to
 * setValue, which sends out a changed copy, and _values moves only when the owner answers through
 * setValues. _fields and _controls are parallel lists filled in the constructor, and later lookups
 * rely on an index meaning the same field in both.
 */
#include "widgets/desktop/datatable/datatable_filter_popover.h"

#include "widgets/desktop/datatable/datatable_date_filter_field.h"
#include "widgets/desktop/datatable/datatable_filter_trigger.h"
#include "widgets/desktop/datatable/datatable_search_select.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/overlay_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kPopoverPadding = 16;

// The footer's top line.
class PopoverFooterLine : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), overlay::border());
  }
};

}  // namespace

DatatableFilterPopover::DatatableFilterPopover(QList<AppFilterField> fields, AppFilterValues values,
                                               std::function<void(const AppFilterValues&)> onChanged,
                                               std::function<void()> onApply, QString applyLabel, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _values(std::move(values)), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("datatable_filter_popover"));
  setAttribute(Qt::WA_StyledBackground, false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* body = new QWidget(this);
  auto* flow = new WrapLayout(body, 12, 14);
  flow->setContentsMargins(kPopoverPadding, kPopoverPadding, kPopoverPadding, kPopoverPadding);
  // The callbacks below hold this guarded pointer, so a report or a tap that arrives after the
  // popover is destroyed does nothing.
  QPointer<DatatableFilterPopover> self{this};
  for (const AppFilterField& field : _fields) {
    auto report = [self, key = field.key](FilterValue value) {
      if (self) self->setValue(key, std::move(value));
    };
    QWidget* control = nullptr;
    if (field.type == AppFilterFieldType::date) {
      auto* date = new DatatableDateFilterField(field.label, _values.value(field.key), QStringLiteral("Any date"),
                                                report, body);
      date->box()->setObjectName(QStringLiteral("datatable_filter_") + field.key);
      control = date;
    } else {
      auto* select = new DatatableSearchSelect(field.label, _values.value(field.key), field.options,
                                               QStringLiteral("All"), field.effectiveShowSearch(), report, body);
      select->box()->setObjectName(QStringLiteral("datatable_filter_") + field.key);
      control = select;
    }
    control->setFixedWidth(controlWidth);
    flow->addWidget(control);
    // Appended whichever branch ran, which keeps index i here matching index i of _fields for
    // setValues and control.
    _controls << control;
  }
  column->addWidget(body);
  _footer = new PopoverFooterLine(this);
  auto* footerRow = new QHBoxLayout(_footer);
  footerRow->setContentsMargins(kPopoverPadding, 12, kPopoverPadding, 12);
  footerRow->addStretch(1);
  // onApply takes no values, because the owner already holds the draft from the onChanged reports.
  _apply = new PrimaryButton(applyLabel, [self, onApply = std::move(onApply)] {
    if (self && onApply) onApply();
  });
  _apply->setObjectName(QStringLiteral("datatable_filter_apply"));
  _apply->setButtonWidth(110);
  _apply->setButtonHeight(40);
  footerRow->addWidget(_apply);
  column->addWidget(_footer);
}

// Sends out a copy of the shown map with one key changed and leaves _values alone. Each copy
// starts from _values, so the owner has to hand a draft back through setValues before the next
// report for both changes to be kept.
void DatatableFilterPopover::setValue(const QString& key, FilterValue value) {
  AppFilterValues next = _values;
  next.set(key, std::move(value));
  if (_onChanged) _onChanged(next);
}

void DatatableFilterPopover::setValues(const AppFilterValues& values) {
  _values = values;
  for (int i = 0; i < _fields.size() && i < _controls.size(); ++i) {
    const FilterValue value = _values.value(_fields[i].key);
    if (auto* select = qobject_cast<DatatableSearchSelect*>(_controls[i])) {
      // The comparison leaves a control that already shows its value untouched, so the control
      // that just reported is the usual one to be updated.
      if (select->value() != value) select->setValue(value);
    } else if (auto* date = qobject_cast<DatatableDateFilterField*>(_controls[i])) {
      if (date->value() != value) date->setValue(value);
    }
  }
}

// Returns the first match, or null for a key that no field has.
QWidget* DatatableFilterPopover::control(const QString& key) const {
  for (int i = 0; i < _fields.size() && i < _controls.size(); ++i) {
    if (_fields[i].key == key) return _controls[i];
  }
  return nullptr;
}

int DatatableFilterPopover::heightForWidth(int width) const {
  // The layout's total covers the footer and the wrapped flow. Two controls fit on one line from
  // 16 + 180 + 12 + 180 + 16 = 404 px; below that they wrap and the height grows.
  return layout()->totalHeightForWidth(width);
}

void DatatableFilterPopover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset centres the 1 px pen on whole pixels, so the border stays sharp and
  // inside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  p.fillPath(path, overlay::surface());
  p.setPen(QPen(overlay::border(), 1));
  p.drawPath(path);
}

}  // namespace tavoro
