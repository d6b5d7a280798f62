// Records serial numbers for units that have none yet, on one chosen stock lot (only lots with
// room are offered) or on the variant as a whole. One serial a line (or separated by "," or ";"),
// repeats in any letter case counted once; more than the lot (or the variant) can take is refused
// before anything is sent. Saves through `ProductVariantDetailsController::addSerialNumbers` and
// closes with true once the server accepted; a refusal keeps the form open with its text.
#pragma once

#include "shared/models/stock_models.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;

namespace tavoro {

class FormInput;
class OverlayRoute;
class ProductVariantDetailsController;
class ResponsiveFormModalScaffold;
template <typename T>
class FormSearchPickerField;

// A lot as the picker offers it; two choices are the same lot when their ids are.
struct AddSerialStockChoice {
  ProductStockEntry lot;
  bool operator==(const AddSerialStockChoice& other) const { return lot.id.toText() == other.lot.id.toText(); }
};

class AddSerialNumbersForm : public QWidget {
  Q_OBJECT
 public:
  AddSerialNumbersForm(ProductVariantDetailsController* controller, qint64 missingCount, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<bool>> show(QWidget* context, ProductVariantDetailsController* controller,
                                               qint64 missingCount);
  static OverlayRoute* open(QWidget* context, ProductVariantDetailsController* controller, qint64 missingCount);

  // Splits at line breaks, "," and ";", trims, drops empty pieces and repeats (by lower case),
  // keeping the first spelling in order of first appearance.
  static QStringList parse(const QString& text);
  // None when valid; else "Enter at least one serial number" or "Only N more can be recorded on
  // <lot label>" / "… for this variant".
  static std::optional<QString> _validate(const QStringList& parsed, qint64 allowed,
                                          const std::optional<QString>& lotLabel);
  // The controller's lots with room, in its order.
  static QList<ProductStockEntry> _openStocks(const QList<ProductStockEntry>& lots);
  // The trimmed code, else "Lot".
  static QString _stockLabel(const ProductStockEntry& lot);
  // "2 of 10 slots open · Mar 2, 2026 · Supplier".
  static QString _stockSubtitle(const ProductStockEntry& lot);
  // "3 units of this variant have no serial number recorded. Enter one serial per line."
  static QString _introText(qint64 missingCount);
  // "N remaining" or, past the allowed number, "N too many" (the flag).
  static std::pair<QString, bool> _roomText(qint64 allowed, qint64 entered);

  FormInput* serialsField() const { return _serialsCtrl; }
  FormSearchPickerField<AddSerialStockChoice>* stockPicker() const { return _stockPicker; }
  QLabel* enteredLabel() const { return _entered; }
  QLabel* remainingLabel() const { return _remaining; }
  bool isBusy() const { return _busy; }
  std::optional<ProductStockEntry> chosenStock() const { return _stock; }
  void setChosenStock(const std::optional<ProductStockEntry>& lot);
  qint64 _maxAllowed() const;

  void setScaffold(ResponsiveFormModalScaffold* scaffold);
  // Validates and saves; nothing while a save runs.
  void save();

 private:
  QCoro::Task<void> _save();
  void _updateCounters();
  void _setBusy(bool busy);

  QPointer<ProductVariantDetailsController> _controller;
  qint64 _missingCount;
  FormInput* _serialsCtrl = nullptr;
  FormSearchPickerField<AddSerialStockChoice>* _stockPicker = nullptr;
  QLabel* _entered = nullptr;
  QLabel* _remaining = nullptr;
  std::optional<ProductStockEntry> _stock;
  bool _busy = false;
  QPointer<ResponsiveFormModalScaffold> _scaffold;
};

}  // namespace tavoro
