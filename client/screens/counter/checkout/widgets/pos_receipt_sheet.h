// The phone receipt after a sale: a draggable bottom sheet (75 % of the height, 40..95 %) with the
// order's details, lines and totals in "₱1234.50". When the store prints automatically after a
// sale it prints once by itself, silently, after its first frame; otherwise, once the settings
// are settled, it offers "Print" (which reads "Printing…" while it runs). Printing goes through
// ReceiptPrintService::printOrder; a failure is toasted with its "Exception: " and "Bad state: "
// taken out. Closing never stops a running print.
#pragma once

#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/order_models.h"
#include "screens/counter/checkout/pos_receipt_values.h"
#include "shared/receipt/receipt_settings_models.h"
#include "widgets/mobile/sheets/draggable_sheet_base.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class OutlineButton;
class PrimaryButton;

class PosReceiptSheet : public DraggableSheetBase {
  Q_OBJECT
 public:
  static constexpr double initialSize = 0.75;
  static constexpr double minimumSize = 0.4;
  static constexpr double maximumSize = 0.95;

  PosReceiptSheet(Order order, std::optional<ReceiptPrintSettings> settings, QWidget* parent = nullptr);

  // Opens the sheet over `context`'s window and completes when it closes.
  static QCoro::Task<void> show(QPointer<QWidget> context, Order order,
                                std::optional<ReceiptPrintSettings> settings);

  const PosReceiptSheetValues& values() const { return _values; }
  bool settingsLoaded() const { return _settingsLoaded; }
  bool isPrinting() const { return _printing; }
  bool autoPrints() const { return posReceiptAutoPrints(_settings); }
  bool showsPrintButton() const { return _settingsLoaded && !autoPrints(); }
  // Shown only while `showsPrintButton`.
  PrimaryButton* printButton() const { return _print; }
  // "Printing receipt…", shown while an automatic print runs.
  QWidget* printingNotice() const { return _busy; }
  OutlineButton* closeActionButton() const { return _closeAction; }
  QToolButton* closeButton() const { return _close; }

  // Prints the order once; nothing while a print of this sheet runs.
  QCoro::Task<void> _printReceipt(bool silent = false);

 protected:
  bool isHeaderPoint(QPoint pos) const override;
  void onHeaderDrag(qreal dy) override;
  void showEvent(QShowEvent* event) override;

 private:
  static QCoro::Task<void> _loadAndAutoPrint(QPointer<PosReceiptSheet> self);
  void _buildActions();
  void _updateActions();
  void _closeSheet();

  Order _order;
  std::optional<ReceiptPrintSettings> _settings;
  PosReceiptSheetValues _values;
  bool _settingsLoaded = false;
  bool _printing = false;
  bool _started = false;
  bool _closing = false;
  QWidget* _header = nullptr;
  QToolButton* _close = nullptr;
  QWidget* _actions = nullptr;
  QWidget* _busy = nullptr;
  PrimaryButton* _print = nullptr;
  OutlineButton* _closeAction = nullptr;
};

}  // namespace tavoro
