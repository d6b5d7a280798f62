// The wizard's Specs step: the product's name / value specifications in an editable grid, each
// change saved at once (add: POST, a cell edit: PUT with both values, delete: after the
// confirmation, DELETE). One save runs at a time: while it runs the grid takes no edit, delete or
// add and the card's header shows "Saving...". The list goes into the summary after loading and
// after every change. The step has no submit: the wizard's Continue and Skip simply move on.
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/catalog_models.h"
#include "shared/models/json_id.h"

class QStackedLayout;

namespace tavoro {

class AddProductController;
class AddProductSummaryModel;
class EditableTable;

class AddProductStepSpecs : public QWidget {
  Q_OBJECT
 public:
  AddProductStepSpecs(AddProductSummaryModel* model, Id productId,
                      AddProductController* controller = nullptr, QWidget* parent = nullptr);

  const QList<ProductMetadata>& specs() const { return _specs; }
  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  EditableTable* grid() const { return _grid; }
  QWidget* savingStatus() const { return _savingStatus; }

  // The grid's actions, also reachable for the tests. Each is refused while another save runs
  // (the add row and a cell keep what was typed); rows without an id send nothing.
  QCoro::Task<void> addFromRow(QStringList texts);
  QCoro::Task<void> updateSpec(ProductMetadata spec, QString name, QString value);
  QCoro::Task<void> deleteSpec(ProductMetadata spec);

 private:
  QCoro::Task<void> _load();
  QCoro::Task<bool> _createSpec(QString name, QString value);
  void _setSaving(bool saving);
  void _emitSummary();
  void _rebuild();

  QPointer<AddProductSummaryModel> _model;
  // The page's, or the step's own when built without one.
  AddProductController* _ctrl;
  Id _productId;
  QList<ProductMetadata> _specs;
  bool _loading = true;
  bool _saving = false;
  QStackedLayout* _stack = nullptr;
  QWidget* _spinner = nullptr;
  QWidget* _card = nullptr;
  EditableTable* _grid = nullptr;
  QWidget* _savingStatus = nullptr;
};

}  // namespace tavoro
