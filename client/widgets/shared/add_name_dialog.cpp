/*
 * Builds a one-field form dialog and hands the accepted text back through its overlay route.
 * Callers await show(), or use open() when they want the route itself; show() goes through open().
 * Save runs save(), which either closes the route with the trimmed text or keeps the dialog up
 * with the field's error. The same static validate() decides what counts as empty.
 */
#include "widgets/shared/add_name_dialog.h"

#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QTimer>

namespace tavoro {

namespace {

FormInput* buildField(const QString& label, const std::optional<QString>& hintText,
                      const std::optional<QString>& initialValue) {
  auto* field = new FormInput(label);
  field->setSemanticsIdentifier(QStringLiteral("add_name_field"));
  field->setRequired(true);
  field->setHint(hintText);
  field->setText(initialValue.value_or(QString()).trimmed());
  // The label is captured by value because the validator lives on in the field after this call has
  // returned.
  field->setValidator([label](const QString& text) { return AddNameDialog::validate(label, text); });
  // Enter in the field does not save: the user presses "Save".
  kit::setEnterPressesNoDefault(field);
  return field;
}

ResponsiveFormModalScaffoldOptions scaffoldOptions(const QString& title, QWidget* child) {
  ResponsiveFormModalScaffoldOptions o;
  o.icon = AppIcon::label;
  o.title = title;
  o.child = child;
  o.submitLabel = QStringLiteral("Save");
  o.cancelLabel = QStringLiteral("Cancel");
  o.contentPadding = QMargins(20, 16, 20, 20);
  o.scrollable = true;
  return o;
}

}  // namespace

std::optional<QString> AddNameDialog::validate(const QString& label, const QString& text) {
  if (text.trimmed().isEmpty()) return label + QStringLiteral(" is required");
  return std::nullopt;
}

AddNameDialog::AddNameDialog(const QString& title, const QString& label, const std::optional<QString>& hintText,
                             const std::optional<QString>& initialValue, QWidget* parent)
    : ResponsiveFormModalScaffold(scaffoldOptions(title, nullptr)) {
  setObjectName(QStringLiteral("add_name_dialog"));
  // The form is validated only on save.
  _field = buildField(label, hintText, initialValue);
  // The base is built with no child, since the field can only be made once the base exists; it is
  // put in here.
  setChild(_field);
  setOnSubmit([this] { save(); });
  if (parent) setParent(parent);
}

void AddNameDialog::save() {
  if (!_field->validate()) {
    // The error text can change the height the form needs, so the route lays the dialog out again.
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  closeRouteOf(this, std::any(_field->text().trimmed()));
}

OverlayRoute* AddNameDialog::open(QWidget* context, const QString& label, const QString& title,
                                  const std::optional<QString>& hintText, const std::optional<QString>& initialValue) {
  // Filled by the builder below and tracked weakly, so the focus step is skipped if no dialog was
  // made or it is already gone.
  QPointer<AddNameDialog> created;
  OverlayRoute* route = ResponsiveFormModal::open(
      context,
      [&] {
        auto* dialog = new AddNameDialog(title, label, hintText, initialValue);
        created = dialog;
        return dialog;
      },
      {}, std::type_index(typeid(QString)));
  if (created) {
    // Focus waits for the next turn of the event loop. The dialog is the timer's context, so
    // destroying it first cancels the call.
    QTimer::singleShot(0, created, [created] {
      if (created) created->field()->editor()->setFocus(Qt::OtherFocusReason);
    });
  }
  return route;
}

QCoro::Task<std::optional<QString>> AddNameDialog::show(QWidget* context, QString label, QString title,
                                                        std::optional<QString> hintText,
                                                        std::optional<QString> initialValue) {
  // The route is held weakly across the await. The texts are parameters by value, so they stay
  // alive in the coroutine.
  QPointer<OverlayRoute> route = open(context, label, title, hintText, initialValue);
  std::optional<QString> name = co_await awaitOverlayValue<QString>(route);
  co_return name;
}

}  // namespace tavoro
