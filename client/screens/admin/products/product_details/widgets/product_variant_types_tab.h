// The "Variant Types" tab of the product page: the variant types attached to the product, page by
// page, with their options. With desktop chrome an `AppDataTable` (search, sort by "name" and
// "status", row actions), otherwise a column of cards with an action menu each. Managers (role
// "admin" or "manager") attach a company variant type with its options (the add sheet), change a
// type's options (the edit sheet: a PUT of the whole list) and remove a type after the warning.
// The list, its paging, keyword and flags live in the page's `ProductDetailsController`.
//
// The screen calls `createVariantType()` from its floating button on this tab.
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json_id.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_search_picker_field.h"

class QAbstractButton;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class FormInput;
class ProductDetailsController;
class PullToRefresh;
class ResponsiveHost;

// "Options *" with "Add Option", and one option field per row ("Option 1", "Option 2", …), each
// with a remove button while there are at least two. The first field fails with "Add at least
// one option" when every field is blank after trimming.
class ProductVariantTypeOptionRows : public QWidget {
  Q_OBJECT
 public:
  // One field per text; one empty field when there are none.
  explicit ProductVariantTypeOptionRows(const QStringList& initial = {}, QWidget* parent = nullptr);

  qsizetype count() const { return _fields.size(); }
  FormInput* field(qsizetype index) const { return _fields.value(index); }
  // Null while fewer than two fields are shown.
  QToolButton* removeButton(qsizetype index) const;
  QAbstractButton* addButton() const { return _add; }
  void addOption(const QString& text = QString());
  // Ignored with a single field left.
  void removeOption(qsizetype index);
  // Each field's text trimmed, blank ones dropped, in field order (duplicates stay).
  QStringList options() const;

 private:
  void relayoutRows();

  QVBoxLayout* _rows = nullptr;
  QAbstractButton* _add = nullptr;
  QList<FormInput*> _fields;
  QList<QWidget*> _rowWidgets;
};

// "Add Variant Type": the company's variant types (loaded when it first shows) and the options.
// Closes with true only when the server answered with the attached type.
class AddProductVariantTypeForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddProductVariantTypeForm(Id productId, QWidget* parent = nullptr);

  FormSearchPickerField<ProductVariantTypeOption>* picker() const { return _picker; }
  ProductVariantTypeOptionRows* optionRows() const { return _rows; }
  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  const QList<ProductVariantTypeOption>& offered() const { return _offered; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<void> _loadLookups();
  QCoro::Task<void> _save();

  Id _productId;
  FormSearchPickerField<ProductVariantTypeOption>* _picker = nullptr;
  ProductVariantTypeOptionRows* _rows = nullptr;
  QList<ProductVariantTypeOption> _offered;
  bool _loading = true;
  bool _loadStarted = false;
  bool _saving = false;
};

// "Edit Variant Type": the type's name read-only and its live, non-empty values as options.
class EditProductVariantTypeForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  // Completes when the change is stored; a failure keeps the sheet open.
  using SaveCallback = std::function<QCoro::Task<void>(QStringList)>;

  EditProductVariantTypeForm(SaveCallback save, const ProductVariantType& type, QWidget* parent = nullptr);

  ProductVariantTypeOptionRows* optionRows() const { return _rows; }
  QLabel* typeNameBox() const { return _typeName; }
  bool isSaving() const { return _saving; }

 private:
  QCoro::Task<void> _save();

  SaveCallback _saveCallback;
  ProductVariantTypeOptionRows* _rows = nullptr;
  QLabel* _typeName = nullptr;
  bool _saving = false;
};

// True when the type was attached; false when dismissed.
QCoro::Task<bool> showAddProductVariantTypeSheet(QWidget* context, Id productId);
// True when saved; false when dismissed.
QCoro::Task<bool> showEditProductVariantTypeSheet(QWidget* context, EditProductVariantTypeForm::SaveCallback save,
                                                  ProductVariantType type);
// "Delete Variant Type"; true only when confirmed.
QCoro::Task<bool> showDeleteProductVariantTypeDialog(QWidget* context);

class ProductVariantTypesTab : public QWidget {
  Q_OBJECT
 public:
  explicit ProductVariantTypesTab(ProductDetailsController* controller, QWidget* parent = nullptr);
  ~ProductVariantTypesTab() override;

  // The presentations built so far (null before their mode was first shown).
  AppDataTable* desktopTable() const { return _table; }
  QWidget* phoneList() const { return _phone; }
  ResponsiveHost* host() const { return _host; }
  // The phone cards shown now, in list order ("variant_type_card_<i>").
  QList<QWidget*> phoneCards() const;

 public slots:
  // The add sheet; after an attach, both search boxes are emptied and page 1 of all types loads.
  void createVariantType();
  void rebuild();

 private:
  QWidget* _buildDesktop();
  QWidget* _buildPhone();
  void _rebuildDesktop();
  void _rebuildPhone();
  void _scheduleRebuild();
  QWidget* _variantTypeCard(const ProductVariantType& type, bool busy, bool canManage);
  void _onSearchChanged(const QString& text);
  void _onSearchSubmit(const QString& text);
  void _clearSearch();
  void _onScroll();
  QCoro::Task<void> _createVariantType();
  QCoro::Task<void> _handleEdit(ProductVariantType type);
  QCoro::Task<void> _handleDelete(ProductVariantType type);

  QPointer<ProductDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _createButton;
  QPointer<QWidget> _phone;
  QPointer<QScrollArea> _phoneScroll;
  QPointer<QVBoxLayout> _phoneColumn;
  // On only while the cards or the empty text show.
  QPointer<PullToRefresh> _phonePull;
  QTimer* _searchTimer = nullptr;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
