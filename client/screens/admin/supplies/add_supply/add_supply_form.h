#pragma once
// Adding a supply: a name, an optional description, a unit, a brand and a category. Two forms do
// it with the same fields and the same request: `AddSupplyDialog` (the list's "Add Supply", a
// 640 px dialog with desktop chrome, a full page otherwise) and `AddSupplyScreen` (the page at
// "/pos/supplies/add"). Both close with true after a creation.
//
// When a form opens it loads the store's categories, brands and units and preselects the defaults,
// so that the user normally types only a name (`loadAddSupplyLookups`): the category
// "Ingredients" (the store's, else the company's, else created; a category from outside the store
// is linked to the store's storage, a failed link is ignored), the brand "No Brand" or "N/A" (the
// store's; the dialog then looks both up company-wide; else "No Brand" is created) and the first
// unit. A failure leaves the pickers empty and unselected, each showing "Failed to load units"
// (brands, categories) in place of its hint; they still load and search by themselves. Beside
// each picker an add button opens a quick-add form whose record is appended and chosen.
//
// Identifiers: "add_supply_dialog" / "add_supply_screen", the fields "supply_name_field",
// "supply_description_field", the pickers "supply_unit_picker", "supply_brand_picker",
// "supply_category_picker", the add buttons "add_unit_button", "add_brand_button",
// "add_category_button"; the dialog's submit is the scaffold's "form_submit" ("Save Supply"); the
// page's "Submit" is "supply_submit_action" and its bottom "Save Supply" is "form_submit".
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplies/supplies_controller.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {
class AppBarPrimaryAction;
class FormInput;
template <typename T>
class FormSearchPickerField;
}  // namespace tavoro

namespace tavoro::supplies {

// The lookups (`AddSupplyLookups`, `loadAddSupplyLookups`) and the requests are the supplies
// controller's.

// The fields, pickers, lookups, quick adds and the save, as the dialog and the page lay them out.
class AddSupplyForm : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { dialog, page };

  AddSupplyForm(Kind kind, QWidget* parent = nullptr);
  ~AddSupplyForm() override;

  Kind kind() const { return _kind; }
  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  const AddSupplyLookups& lookups() const { return _lookups; }

  FormInput* nameField() const { return _name; }
  FormInput* descriptionField() const { return _description; }
  FormSearchPickerField<UnitOption>* unitPicker() const { return _unitPicker; }
  FormSearchPickerField<InventoryBrandOption>* brandPicker() const { return _brandPicker; }
  FormSearchPickerField<InventoryCategoryOption>* categoryPicker() const { return _categoryPicker; }

  // Side by side (16 apart) or stacked.
  void setSideBySide(bool sideBySide);
  // Runs after a creation (the frame closes with true).
  void setOnCreated(std::function<void()> onCreated) { _onCreated = std::move(onCreated); }
  // The saving flag changed (the frame shows busy).
  void setOnSavingChanged(std::function<void(bool)> onSavingChanged) { _onSavingChanged = std::move(onSavingChanged); }

  QCoro::Task<void> _loadLookups();
  // Validates and creates; nothing while a save runs.
  QCoro::Task<void> _submit();
  // The dialog's server searches: each answer replaces that picker's options (the newest only).
  QCoro::Task<QList<InventoryCategoryOption>> _fetchCategories(QString query);
  QCoro::Task<QList<InventoryBrandOption>> _fetchBrands(QString query);
  QCoro::Task<QList<UnitOption>> _fetchUnits(QString query);
  QCoro::Task<void> _addCategory();
  QCoro::Task<void> _addBrand();
  QCoro::Task<void> _addUnit();

 private:
  QWidget* _pickerWithAdd(QWidget* picker, PrimaryButton* button);
  void _showLookups();
  void _setSaving(bool saving);

  Kind _kind;
  FormInput* _name = nullptr;
  FormInput* _description = nullptr;
  FormSearchPickerField<UnitOption>* _unitPicker = nullptr;
  FormSearchPickerField<InventoryBrandOption>* _brandPicker = nullptr;
  FormSearchPickerField<InventoryCategoryOption>* _categoryPicker = nullptr;
  QList<QWidget*> _pairs;
  AddSupplyLookups _lookups;
  bool _loading = true;
  bool _saving = false;
  // The newest search of each picker; an older answer does not replace its options.
  int _categorySearch = 0;
  int _brandSearch = 0;
  int _unitSearch = 0;
  std::function<void()> _onCreated;
  std::function<void(bool)> _onSavingChanged;
};

class AddSupplyDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddSupplyDialog(QWidget* parent = nullptr);

  // True after a creation; none when cancelled or dismissed.
  static QCoro::Task<std::optional<bool>> show(QWidget* context);
  using QWidget::show;

  AddSupplyForm* form() const { return _form; }

 protected:
  bool event(QEvent* event) override;

 private:
  AddSupplyForm* _form = nullptr;
  bool _focused = false;
};

class AddSupplyScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AddSupplyScreen(QWidget* parent = nullptr);

  AddSupplyForm* form() const { return _form; }
  // The "Submit" of the app bar (desktop chrome) or the bottom "Save Supply".
  QWidget* submitAction() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _syncLayout();
  void _showSaving(bool saving);

  AddSupplyForm* _form = nullptr;
  AppBarPrimaryAction* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSubmit = nullptr;
  QWidget* _bottomBar = nullptr;
};

}  // namespace tavoro::supplies
