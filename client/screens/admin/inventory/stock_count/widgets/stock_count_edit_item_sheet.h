#pragma once
// The bottom sheet in which the counted quantity and the notes of one stock count line are entered
// or corrected. Counts are in the base unit, so there is no unit choice, and no request is made.
// `show` completes with true when the line was marked as counted, false when a counted line was
// updated, none when the sheet was closed otherwise.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_count/stock_count_models.h"

class QLabel;

namespace tavoro {

class FormInput;
class PrimaryButton;
class StockCountController;

class StockCountEditItemSheet : public QWidget {
  Q_OBJECT
 public:
  StockCountEditItemSheet(StockCountController* controller, QString key, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<bool>> show(QWidget* context, StockCountController* controller, QString key);

  std::optional<StockCountItem> line() const;
  FormInput* countedField() const { return _counted; }
  FormInput* notesField() const { return _notes; }
  PrimaryButton* saveButton() const { return _save; }
  QLabel* titleLabel() const { return _title; }
  QLabel* systemLabel() const { return _system; }

  // Validates and changes the controller; stays open when the rule fails or the line has gone.
  void save();

 private:
  QPointer<StockCountController> _ctrl;
  QString _key;
  QLabel* _title = nullptr;
  QLabel* _system = nullptr;
  FormInput* _counted = nullptr;
  FormInput* _notes = nullptr;
  PrimaryButton* _save = nullptr;
};

}  // namespace tavoro
