/*
 * Shows the options form in a modal and returns what was entered as the result of that modal. ask
 * creates the form through a factory, the constructor builds the fields and wires validation,
 * submit and theme changes, and _submit closes the route with the parsed options. The fields hold
 * plain text until then; parsing is left to ZelkaRestockOptions, so the form has no number rules
 * of its own.
 */
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_options_form.h"

#include "app/config/colors_config.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions zelkaOptionsFrame() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::autoAwesome;
  options.title = QStringLiteral("Create with Zelka");
  options.subtitle = QStringLiteral("Anything you add is optional");
  options.submitLabel = QStringLiteral("Analyze");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

// The field is created without a parent; it gets one, and with it an owner, when its layout is
// attached to the fields widget. The hint is only a placeholder, so an untouched field still reads
// as empty text.
FormInput* zelkaOptionField(const QString& label, const QString& hint, FormKeyboardType keyboard,
                            const QString& identifier) {
  auto* field = new FormInput(label);
  field->setSemanticsIdentifier(identifier);
  field->setHint(hint);
  field->setKeyboardType(keyboard);
  return field;
}

}  // namespace

// Not a coroutine itself: it hands back the task made by show. The template argument must match
// the type _submit passes to closeRouteOf.
QCoro::Task<std::optional<ZelkaRestockOptions>> ZelkaRestockOptions::ask(QWidget* context) {
  ResponsiveFormModalOptions size;
  size.dialogWidth = ZelkaRestockOptionsForm::kDialogWidth;
  return ResponsiveFormModal::show<ZelkaRestockOptions>(context, [] { return new ZelkaRestockOptionsForm(); },
                                                        size);
}

// The base class gets only the frame options; the parent is applied at the end of the body, and
// only if one was given.
ZelkaRestockOptionsForm::ZelkaRestockOptionsForm(QWidget* parent) : ResponsiveFormModalScaffold(zelkaOptionsFrame()) {
  setObjectName(QStringLiteral("zelka_restock_options_form"));
  _form = new QWidget();
  _form->setObjectName(QStringLiteral("zelka_restock_options_fields"));
  auto* column = new QVBoxLayout(_form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  _intro = makeLabel(QStringLiteral("ZELKA reads your sales against what is on the shelves and already on order, then "
                                    "works out what needs reordering. Add anything she cannot see in the numbers."),
                     LabelStyle(13).wrapped(), _form, QStringLiteral("zelka_restock_intro"));
  column->addWidget(_intro);

  _budget = zelkaOptionField(QStringLiteral("Maximum budget"), QStringLiteral("No limit"), FormKeyboardType::decimal,
                             QStringLiteral("zelka_restock_budget"));
  // Blank passes the validator, since the budget is optional; only a typed text that can't be read
  // as a number is refused.
  _budget->setValidator([](const QString& text) { return zelkaBudgetError(text); });
  column->addWidget(_budget);

  // Both day fields have stretch 1 and share the row equally. They are added before the row joins
  // the column, and get their parent widget at that point.
  auto* days = new QHBoxLayout();
  days->setContentsMargins(0, 0, 0, 0);
  days->setSpacing(12);
  _coverage = zelkaOptionField(QStringLiteral("Cover for (days)"), QStringLiteral("30"), FormKeyboardType::number,
                               QStringLiteral("zelka_restock_coverage_days"));
  _coverage->setValidator([](const QString& text) { return zelkaDaysError(text); });
  _lookback = zelkaOptionField(QStringLiteral("Sales history (days)"), QStringLiteral("90"), FormKeyboardType::number,
                               QStringLiteral("zelka_restock_lookback_days"));
  _lookback->setValidator([](const QString& text) { return zelkaDaysError(text); });
  days->addWidget(_coverage, 1);
  days->addWidget(_lookback, 1);
  column->addLayout(days);

  // Has no validator because any text is acceptable; surrounding whitespace is trimmed when the
  // options are made.
  _instructions = zelkaOptionField(
      QStringLiteral("Anything else for ZELKA"),
      QStringLiteral("e.g. we have a promo on brake fluid next week, and Supplier 1 closes for the holidays"),
      FormKeyboardType::multiline, QStringLiteral("zelka_restock_instructions"));
  _instructions->setMultiline(true);
  _instructions->setMaxLines(3);
  column->addWidget(_instructions);

  setChild(_form);
  setOnSubmit([this] { _submit(); });
  // Called once for the first colours and then again on each theme change, because the label keeps
  // the colour it was last given. _intro must exist by now.
  _applyTheme();
  kit::onThemeChange(this, [this] { _applyTheme(); });
  if (parent) setParent(parent);
}

void ZelkaRestockOptionsForm::_applyTheme() { setLabelColor(_intro, ColorsConfig::dynamicTextSecondary()); }

ZelkaRestockOptions ZelkaRestockOptionsForm::_options() const {
  return ZelkaRestockOptions::fromTexts(_budget->text(), _coverage->text(), _lookback->text(), _instructions->text());
}

// Validation covers the fields under _form. The route is laid out again before the early return,
// so that messages appearing or disappearing are accounted for in either case. With an unreadable
// field the form stays open and keeps its texts; otherwise the options become the result of ask.
void ZelkaRestockOptionsForm::_submit() {
  const bool readable = validateForm(_form);
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  if (!readable) return;
  closeRouteOf(this, _options());
}

}  // namespace tavoro
