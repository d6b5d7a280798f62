/*
 * Turns a list of field descriptions into a form, sends what was typed and hands the created
 * option back to the opener. Each subclass gives its fields to the shared constructor and supplies
 * a create coroutine that calls the matching controller request. Submitting runs _save, which
 * validates, builds the JSON body, awaits create and closes the route with the result. The form
 * can be destroyed during that wait, so a guarded pointer is checked before any member is touched
 * again.
 */
#include "screens/admin/products/widgets/product_quick_add_forms.h"

#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/products/products_controller.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions quickAddScaffoldOptions(AppIcon icon, const QString& title) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = icon;
  options.title = title;
  options.submitLabel = title;
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

const QString kQuickAddNameField = QStringLiteral("quick_add_name_field");
const QString kQuickAddValueField = QStringLiteral("quick_add_value_field");

}  // namespace

ProductQuickAddForm::ProductQuickAddForm(AppIcon icon, const QString& title, QList<Field> fields, QWidget* parent)
    : ResponsiveFormModalScaffold(quickAddScaffoldOptions(icon, title)), _fields(std::move(fields)) {
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("quick_add_form"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // Inputs are appended in field order, so _inputs.at(i) belongs to _fields.at(i); body() pairs
  // key and text by that index.
  for (qsizetype i = 0; i < _fields.size(); ++i) {
    const Field& spec = _fields.at(i);
    auto* input = new FormInput(spec.label, body);
    input->setHint(spec.hint);
    input->setRequired(spec.required);
    if (spec.maxLines > 1) {
      input->setMultiline(true);
      input->setMaxLines(spec.maxLines);
    }
    if (!spec.identifier.isEmpty()) input->setSemanticsIdentifier(spec.identifier);
    if (spec.required) {
      // The message is copied into the lambda, so the validator does not depend on the field list.
      // Trimming makes "   " count as blank; nullopt means the text is accepted.
      input->setValidator([message = spec.requiredMessage](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return message;
        return std::nullopt;
      });
    }
    input->setUnfocusOnTapOutside(true);
    column->addWidget(input);
    _inputs.append(input);
  }
  setChild(body);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("saving a quick add")); });
  if (parent) setParent(parent);
}

void ProductQuickAddForm::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  // A widget can be shown more than once. The flag keeps a later show from pulling the cursor away
  // from the field being edited.
  if (_focused || _inputs.isEmpty()) return;
  _focused = true;
  // After the route has placed itself and taken the focus for its frame.
  QPointer<FormInput> first = _inputs.first();
  // A zero timer fires once control is back in the event loop. With this as context it is dropped
  // if the form dies first, and the QPointer covers an input deleted on its own.
  QTimer::singleShot(0, this, [first] {
    if (first) first->editor()->setFocus(Qt::OtherFocusReason);
  });
}

// In the brand form, a name of " Oak " and a blank tagline give {"name": "Oak", "tagline": null}.
// Nothing is validated here, so a blank required field comes out as "" rather than null; _save
// checks the fields before it calls this.
Json ProductQuickAddForm::body() const {
  Json body = Json::object();
  for (qsizetype i = 0; i < _fields.size(); ++i) {
    const QString text = _inputs.at(i)->text().trimmed();
    if (!_fields.at(i).required && text.isEmpty()) {
      body[_fields.at(i).key.toStdString()] = nullptr;
    } else {
      body[_fields.at(i).key.toStdString()] = text.toStdString();
    }
  }
  return body;
}

QCoro::Task<void> ProductQuickAddForm::_save() {
  // The pointer lives in the coroutine frame, so it can still be read after the form is gone.
  QPointer<ProductQuickAddForm> self{this};
  if (_saving) co_return;
  if (!validateForm(this)) {
    // Failed validation leaves before the saving flag or the busy state is set, so the text can be
    // corrected and submitted again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Set before the first suspension, so a submit that arrives during the request finds it already
  // true.
  _saving = true;
  setBusy(true);
  std::optional<std::any> created;
  try {
    created.emplace(co_await create(QPointer<QObject>(this), body()));
  } catch (...) {
    // The request's error toast has shown; the form stays open with what was typed.
    Debug::dLog(QStringLiteral("Quick add failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // A successful close returns with the form still locked, which bars another submit while the
  // route goes away. After a failed request, or when no route was closed, the lines below unlock
  // it.
  if (created && closeRouteOf(this, *created)) co_return;
  _saving = false;
  setBusy(false);
}

// ---- The four forms --------------------------------------------------------------------------

AddCategoryQuickForm::AddCategoryQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::folder, QStringLiteral("Add Category"),
                          {{QStringLiteral("Category Name"), QStringLiteral("Enter category name"),
                            QStringLiteral("name"), true, QStringLiteral("Category name is required"),
                            kQuickAddNameField},
                           {QStringLiteral("Description"), QStringLiteral("Enter description (optional)"),
                            QStringLiteral("description"), false, {}, {}, 3}},
                          parent) {
  setObjectName(QStringLiteral("add_category_quick_form"));
}

QCoro::Task<std::optional<ProductCategoryOption>> AddCategoryQuickForm::show(QWidget* context) {
  return showForm<ProductCategoryOption, AddCategoryQuickForm>(context);
}

// The context travels as a QPointer, so the pending request does not keep the form alive. An
// exception from the controller passes through the co_await to the catch in _save.
QCoro::Task<std::any> AddCategoryQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await ProductsController::createCategory(std::move(context), std::move(body)));
}

// The field rows are positional: label, hint, key, required, message, identifier, line count. The
// two {} in the tagline row mean no message and no identifier, and the closing 2 makes it
// multi-line.
AddBrandQuickForm::AddBrandQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::label, QStringLiteral("Add Brand"),
                          {{QStringLiteral("Brand Name"), QStringLiteral("Enter brand name"), QStringLiteral("name"),
                            true, QStringLiteral("Brand name is required"), kQuickAddNameField},
                           {QStringLiteral("Tagline"), QStringLiteral("Enter tagline (optional)"),
                            QStringLiteral("tagline"), false, {}, {}, 2}},
                          parent) {
  setObjectName(QStringLiteral("add_brand_quick_form"));
}

QCoro::Task<std::optional<ProductBrandOption>> AddBrandQuickForm::show(QWidget* context) {
  return showForm<ProductBrandOption, AddBrandQuickForm>(context);
}

QCoro::Task<std::any> AddBrandQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await ProductsController::createBrand(std::move(context), std::move(body)));
}

AddShelfQuickForm::AddShelfQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::inventory2, QStringLiteral("Add Shelf"),
                          {{QStringLiteral("Shelf Name"), QStringLiteral("e.g. Aisle 3, Rack B"), QStringLiteral("name"),
                            true, QStringLiteral("Shelf name is required"), kQuickAddNameField},
                           {QStringLiteral("Notes"), QStringLiteral("Enter notes (optional)"), QStringLiteral("notes"),
                            false, {}, {}, 2}},
                          parent) {
  setObjectName(QStringLiteral("add_shelf_quick_form"));
}

QCoro::Task<std::optional<ProductStockLocationOption>> AddShelfQuickForm::show(QWidget* context) {
  return showForm<ProductStockLocationOption, AddShelfQuickForm>(context);
}

QCoro::Task<std::any> AddShelfQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await ProductsController::createStockLocation(std::move(context), std::move(body)));
}

// Two fields are required here, so both must pass before a request is made. "Size", "Medium" and a
// blank description give {"name": "Size", "default_value": "Medium", "description": null}.
AddVariantTypeQuickForm::AddVariantTypeQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::stackedSquares, QStringLiteral("Add Variant Type"),
                          {{QStringLiteral("Variant Type Name"), QStringLiteral("e.g. Size, Color, Material"),
                            QStringLiteral("name"), true, QStringLiteral("Variant type name is required"),
                            kQuickAddNameField},
                           {QStringLiteral("Default Value"), QStringLiteral("e.g. Medium, Red, Cotton"),
                            QStringLiteral("default_value"), true, QStringLiteral("Default value is required"),
                            kQuickAddValueField},
                           {QStringLiteral("Description"), QStringLiteral("Enter description (optional)"),
                            QStringLiteral("description"), false, {}, {}, 3}},
                          parent) {
  setObjectName(QStringLiteral("add_variant_type_quick_form"));
}

QCoro::Task<std::optional<ProductVariantTypeOption>> AddVariantTypeQuickForm::show(QWidget* context) {
  return showForm<ProductVariantTypeOption, AddVariantTypeQuickForm>(context);
}

QCoro::Task<std::any> AddVariantTypeQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await ProductsController::createVariantType(std::move(context), std::move(body)));
}

}  // namespace tavoro
