#pragma once
// The add and edit forms of the product reference data: brands, categories, units, variant types
// (here) and unit conversions (unit_conversion_form_dialog.h). Each opens through
// ResponsiveFormModal (a centred dialog with desktop chrome, a full page otherwise), checks its
// fields only when saving, saves through ProductSetupApi, brings the controller's list up to date
// (adding reloads the kind's first page, editing replaces the record) and closes with the saved
// record; closed any other way it gives none. A save while one runs is ignored; a failed save
// leaves the form open with what was typed.
#include <QList>
#include <QPointer>
#include <QString>

#include <any>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"
#include "shared/models/json.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;

namespace tavoro {

class AppSwitchListTile;
class FormInput;
class ProductSetupController;

// "" or longer than 20 characters once trimmed: the abbreviation's message.
std::optional<QString> setupAbbreviationError(const QString& text);

// One text field of a set-up form.
struct SetupFormFieldDescriptor {
  QString label;
  QString hint;
  // The body key.
  QString key;
  // Required fields send their trimmed text; optional ones null when blank (the key kept).
  bool required = false;
  QString requiredMessage;
  QString identifier;
  // 1: a single line; more: several lines, that many high, growing.
  int lines = 1;
  // A rule beyond "required" (the abbreviation's length).
  std::function<std::optional<QString>(const QString&)> extraRule;
};

// What differs between the four text forms.
struct SetupFormDescriptor {
  AppIcon icon = AppIcon::label;
  QString addTitle;
  QString editTitle;
  QString addSaveLabel;
  int dialogWidth = 520;
  QList<SetupFormFieldDescriptor> fields;
  // Fields [0] and [1] side by side in the dialog view with these widths (empty: stacked).
  QList<int> firstRowFlex;
  QString objectName;
};

// The frame, the fields and the save of the brand, category, unit and variant type forms.
class SetupTextFormDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT

 public:
  // The save call (create or update, then the controller's list update); the saved record,
  // wrapped for the route's result.
  using Saver = std::function<QCoro::Task<std::any>(QPointer<QObject> context, Json body)>;

  SetupTextFormDialog(SetupFormDescriptor form, bool editing, QList<QString> initialTexts, QWidget* parent = nullptr);

  bool isEditing() const { return _editing; }
  bool isSaving() const { return _saving; }
  FormInput* field(int index) const { return _inputs.value(index); }
  qsizetype fieldCount() const { return _inputs.size(); }

  // The body of what is typed now: every key present, trimmed texts, blank optional ones null.
  virtual Json body() const;
  void setSaver(Saver saver) { _saver = std::move(saver); }

  // The submit action (the save button, Enter in a single-line field).
  void submit();

 protected:
  void showEvent(QShowEvent* event) override;
  // Extra rows under the text fields (the variant type's default switch).
  QWidget* formBody() const { return _body; }

 private:
  QCoro::Task<void> _save();

  SetupFormDescriptor _form;
  bool _editing = false;
  QWidget* _body = nullptr;
  QList<FormInput*> _inputs;
  Saver _saver;
  bool _saving = false;
  bool _focused = false;
};

class BrandFormDialog : public SetupTextFormDialog {
  Q_OBJECT
 public:
  BrandFormDialog(ProductSetupController* controller, std::optional<Brand> initial, QWidget* parent = nullptr);
  static QCoro::Task<std::optional<Brand>> show(QWidget* context, ProductSetupController* controller,
                                                std::optional<Brand> initial = std::nullopt);
};

class CategoryFormDialog : public SetupTextFormDialog {
  Q_OBJECT
 public:
  CategoryFormDialog(ProductSetupController* controller, std::optional<Category> initial, QWidget* parent = nullptr);
  static QCoro::Task<std::optional<Category>> show(QWidget* context, ProductSetupController* controller,
                                                   std::optional<Category> initial = std::nullopt);
};

class UnitFormDialog : public SetupTextFormDialog {
  Q_OBJECT
 public:
  UnitFormDialog(ProductSetupController* controller, std::optional<Unit> initial, QWidget* parent = nullptr);
  static QCoro::Task<std::optional<Unit>> show(QWidget* context, ProductSetupController* controller,
                                               std::optional<Unit> initial = std::nullopt);
};

class VariantTypeFormDialog : public SetupTextFormDialog {
  Q_OBJECT
 public:
  VariantTypeFormDialog(ProductSetupController* controller, std::optional<VariantType> initial,
                        QWidget* parent = nullptr);
  static QCoro::Task<std::optional<VariantType>> show(QWidget* context, ProductSetupController* controller,
                                                      std::optional<VariantType> initial = std::nullopt);

  bool isDefault() const { return _isDefault; }
  AppSwitchListTile* defaultSwitch() const { return _defaultSwitch; }
  Json body() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool _isDefault = false;
  AppSwitchListTile* _defaultSwitch = nullptr;
};

}  // namespace tavoro
