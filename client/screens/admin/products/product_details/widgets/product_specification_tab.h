// The "Specification" tab of the product page: the product's free name / value attribute rows.
// With desktop chrome a "Product Specs" card holding, for managers (role "admin" or "manager"), an
// `EditableTable` (cells saved through the controller, an add row "Add an item", a delete button per
// row) and for everyone else plain label / value rows; on phones a titled list with an action menu
// per row. Rows, their loading flag, error and the busy flag live in `ProductDetailsController`.
//
// The screen calls `addSpec()` from its floating button ("Add Spec") on this tab.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/catalog_models.h"
#include "shared/models/json_id.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class FormInput;
class ProductDetailsController;
class PullToRefresh;
class ResponsiveHost;

// The frame and fields of the add and edit forms: "Name *" and "Value *", both required.
class ProductSpecForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  FormInput* nameInput() const { return _name; }
  FormInput* valueInput() const { return _value; }
  bool isSaving() const { return _saving; }

 protected:
  ProductSpecForm(const QString& title, const QString& intro, const QString& submitLabel);
  void showEvent(QShowEvent* event) override;
  // The form's write; a failure keeps the form open.
  virtual QCoro::Task<void> submit(QString name, QString value) = 0;

 private:
  QCoro::Task<void> _save();

  FormInput* _name = nullptr;
  FormInput* _value = nullptr;
  bool _saving = false;
  bool _focused = false;
};

// "Add Spec": creates the row itself through the page controller's `addSpecRow` and closes with true.
class AddProductSpecForm : public ProductSpecForm {
  Q_OBJECT
 public:
  explicit AddProductSpecForm(Id productId, QWidget* parent = nullptr);

 protected:
  QCoro::Task<void> submit(QString name, QString value) override;

 private:
  Id _productId;
};

// "Edit Spec": hands the trimmed texts to the save callback and closes when it completes.
class EditProductSpecForm : public ProductSpecForm {
  Q_OBJECT
 public:
  using SaveCallback = std::function<QCoro::Task<void>(QString name, QString value)>;
  EditProductSpecForm(SaveCallback save, const ProductMetadata& attribute, QWidget* parent = nullptr);

 protected:
  QCoro::Task<void> submit(QString name, QString value) override;

 private:
  SaveCallback _saveCallback;
};

// True once a row was created; false when dismissed.
QCoro::Task<bool> showAddProductSpecSheet(QWidget* context, Id productId);
// Completes when the form closes.
QCoro::Task<void> showEditProductSpecDialog(QWidget* context, EditProductSpecForm::SaveCallback save,
                                            ProductMetadata attribute);
// "Delete Spec"; true only when confirmed.
QCoro::Task<bool> showDeleteProductSpecDialog(QWidget* context);

class ProductSpecificationTab : public QWidget {
  Q_OBJECT
 public:
  explicit ProductSpecificationTab(ProductDetailsController* controller, QWidget* parent = nullptr);
  ~ProductSpecificationTab() override;

  ResponsiveHost* host() const { return _host; }
  // Desktop parts (null before the desktop view was first shown).
  SectionCard* desktopCard() const { return _card; }
  EditableTable* grid() const { return _grid; }
  QWidget* savingIndicator() const { return _saving; }
  QWidget* readOnlyRows() const { return _readOnly; }
  // The phone view (null before it was first shown).
  QWidget* phoneView() const { return _phone; }

 public slots:
  // The add form; the tab reloads when a row was created.
  void addSpec();
  void rebuild();

 private:
  QWidget* _buildDesktop();
  QWidget* _buildPhone();
  void _rebuildDesktop();
  void _rebuildPhone();
  void _scheduleRebuild();
  QWidget* _phoneRow(const ProductMetadata& attribute, bool saving, bool canManage, QWidget* parent);
  void _refresh();
  QCoro::Task<void> _addSpec();
  QCoro::Task<void> _editSpec(ProductMetadata attribute);
  QCoro::Task<void> _deleteFlow(ProductMetadata attribute);

  QPointer<ProductDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  // Desktop: the skeleton, the card or the error block, one shown at a time.
  QPointer<QWidget> _desktop;
  QPointer<QStackedLayout> _desktopStack;
  QPointer<QWidget> _desktopSkeleton;
  QPointer<SectionCard> _card;
  QPointer<QVBoxLayout> _cardBody;
  QPointer<EditableTable> _grid;
  QPointer<QWidget> _readOnly;
  QPointer<QWidget> _saving;
  QPointer<QWidget> _desktopError;
  QPointer<QWidget> _phone;
  QPointer<QVBoxLayout> _phoneColumn;
  // On only while the rows or the empty text show.
  QPointer<PullToRefresh> _phonePull;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
