#include "widgets/shared/add_name_dialog.h"

#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

struct NameField {
  QWidget* box;
  QLineEdit* field;
  QLabel* error;
};

NameField buildField(const QString& label, const std::optional<QString>& hintText,
                     const std::optional<QString>& initialValue) {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("add_name_form"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* caption = new QLabel(QStringLiteral("%1 <span style=\"color:%2\">*</span>")
                                 .arg(label.toHtmlEscaped(), kit::errorRed.name()),
                             box);
  caption->setObjectName(QStringLiteral("add_name_label"));
  caption->setTextFormat(Qt::RichText);
  QFont cf = caption->font();
  cf.setPixelSize(13);
  cf.setWeight(QFont::DemiBold);
  caption->setFont(cf);
  caption->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::text())));
  column->addWidget(caption);
  auto* field = new QLineEdit(box);
  field->setObjectName(QStringLiteral("add_name_field"));
  field->setAccessibleName(label);
  field->setPlaceholderText(hintText.value_or(label));
  field->setText(initialValue.value_or(QString()).trimmed());
  field->setMinimumHeight(44);
  column->addWidget(field);
  auto* error = new QLabel(box);
  error->setObjectName(QStringLiteral("add_name_error"));
  QFont ef = error->font();
  ef.setPixelSize(12);
  error->setFont(ef);
  error->setStyleSheet(QStringLiteral("color: %1;").arg(kit::errorRed.name()));
  error->hide();
  column->addWidget(error);
  caption->setBuddy(field);
  return {box, field, error};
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
    : ResponsiveFormModalScaffold(scaffoldOptions(title, nullptr)), _label(label) {
  setObjectName(QStringLiteral("add_name_dialog"));
  const NameField parts = buildField(label, hintText, initialValue);
  _field = parts.field;
  _error = parts.error;
  setChild(parts.box);
  setOnSubmit([this] { save(); });
  if (parent) setParent(parent);
}

void AddNameDialog::save() {
  if (const auto error = validate(_label, _field->text())) {
    _error->setText(*error);
    _error->show();
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  _error->hide();
  closeRouteOf(this, std::any(_field->text().trimmed()));
}

OverlayRoute* AddNameDialog::open(QWidget* context, const QString& label, const QString& title,
                                  const std::optional<QString>& hintText, const std::optional<QString>& initialValue) {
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
    QTimer::singleShot(0, created, [created] {
      if (created) created->field()->setFocus(Qt::OtherFocusReason);
    });
  }
  return route;
}

QCoro::Task<std::optional<QString>> AddNameDialog::show(QWidget* context, QString label, QString title,
                                                        std::optional<QString> hintText,
                                                        std::optional<QString> initialValue) {
  QPointer<OverlayRoute> route = open(context, label, title, hintText, initialValue);
  std::optional<QString> name = co_await awaitOverlayValue<QString>(route);
  co_return name;
}

}  // namespace tavoro
