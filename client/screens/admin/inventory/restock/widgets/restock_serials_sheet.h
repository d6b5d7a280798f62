#pragma once
// The dialog in which the serial numbers of one restock line are typed (one per line, or separated
// by commas): a note on what saving does, the field, and a counter that follows the typing. A
// press outside does not close it. Save gives the cleaned list (possibly empty); Cancel and the
// close mark give none. The caller stores the list (`RestockController::updateAddedItemSerials`).
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/restock_models.h"

class QLabel;

namespace tavoro {

class FormInput;
class PrimaryButton;

// The expected count: the given one when above 0; else the line's quantity rounded (halves away
// from zero) when above 0; else 0.
qint64 restockSerialsExpected(std::optional<qint64> given, const RestockItem& line);
// The note above the field.
QString restockSerialsNote(qint64 expected);
// The counter: "n serial(s)" with " · qty will become n" when the expected count differs, or
// "Leave empty to skip serials".
QString restockSerialsCounter(int count, qint64 expected);

class RestockSerialsSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 440;
  static constexpr int dialogMaxHeight = 560;

  RestockSerialsSheet(std::optional<qint64> expectedCount, const RestockItem& line, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<QStringList>> show(QWidget* context, std::optional<qint64> expectedCount,
                                                      RestockItem line);

  FormInput* serialsField() const { return _field; }
  QLabel* counterLabel() const { return _counter; }
  QLabel* noteLabel() const { return _note; }
  QLabel* titleLabel() const { return _title; }
  PrimaryButton* saveButton() const { return _save; }

 private:
  void _refresh();
  void _submit();

  std::optional<qint64> _given;
  RestockItem _line;
  QLabel* _title = nullptr;
  QLabel* _note = nullptr;
  FormInput* _field = nullptr;
  QLabel* _counter = nullptr;
  PrimaryButton* _save = nullptr;
};

}  // namespace tavoro
