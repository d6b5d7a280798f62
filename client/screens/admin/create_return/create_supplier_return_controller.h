#pragma once
// The draft of a supplier return: the chosen goods receipt, the receipt lines sent back (a
// serialized line gathers its picked serials in one draft line), the header, and the create
// request. Serialized lines open the serial picker through `serialPicker`.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/create_return/return_draft_controller.h"
#include "screens/admin/create_return/return_draft_lines.h"
#include "screens/admin/returns_common/return_sources.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"
#include "screens/admin/supplier_returns/supplier_return_serial_selection.h"

namespace tavoro {

class CreateSupplierReturnController : public ReturnDraftController {
  Q_OBJECT
 public:
  static inline const QString kLoadFailed = QStringLiteral("Could not load goods receipt details");
  static inline const QString kNoReceipt = QStringLiteral("Select a goods receipt to return");
  static inline const QString kSerialsRequired = QStringLiteral("Select serial numbers for each serialized item");

  // The serial picker's call: context, serial ids to leave out, the receipt line's id, the
  // product name, the most serials to take, the serials ticked at the start. The chosen serials,
  // or none when it was closed without a choice.
  using SerialPicker = std::function<QCoro::Task<std::optional<QList<SupplierReturnSerialSelection>>>(
      QPointer<QWidget>, QList<Id>, Id, QString, int, QList<SupplierReturnSerialSelection>)>;

  explicit CreateSupplierReturnController(QObject* parent = nullptr);

  // The serial picker sheet; tests put their own answer here.
  SerialPicker serialPicker;

  const std::optional<SupplierReturnReceipt>& selectedReceipt() const { return _selectedReceipt; }
  const QList<SupplierReturnDraftLine>& draftLines() const { return _draftLines; }

  // The receipt's lines, in order, that are not returned, have an id, have a returnable quantity
  // above 0 and less than that in the draft; worked out on each call.
  std::vector<SupplierReturnReceiptItem> eligibleReceiptItems() const;

  // Loads the receipt; whatever comes back, the draft lines are gone and the header stays.
  QCoro::Task<void> selectReceipt(QPointer<QWidget> context, SupplierReturnReceiptOption option);
  // Adds the line, or the serials picked for it to its serialized draft line; true when the
  // draft took something.
  QCoro::Task<bool> addReceiptItem(QPointer<QWidget> context, SupplierReturnReceiptItem item);
  // Adds each line eligible now, one after another (a cancelled picker skips only its line).
  QCoro::Task<void> addAllEligibleItems(QPointer<QWidget> context);
  // A plain line takes the value within 1..its bound; a serialized one follows its serials.
  void updateDraftQty(const Id& goodsReceiptItemId, double quantity);
  void updateDraftCondition(const Id& goodsReceiptItemId, const QString& condition);
  // Reopens the picker on a serialized line's serials; an answer, even an empty one, replaces them.
  QCoro::Task<void> editDraftSerials(QPointer<QWidget> context, Id goodsReceiptItemId);
  // Every draft line of that receipt line.
  void removeDraftLine(const Id& goodsReceiptItemId);

  // Cost price times quantity over the lines, unrounded.
  double draftTotal() const;

  double _draftQtyForItem(const Id& goodsReceiptItemId) const;
  // The serial ids of every selection in the draft (absent ids left out), each once.
  QList<Id> _draftSerialIds() const;
  std::optional<QString> _firstProblem() const;
  Json _body() const;

  // As the customer twin's: one create at a time, accepted with or without the created return.
  QCoro::Task<ReturnWrite<SupplierReturn>> submit(QPointer<QWidget> context);
  QCoro::Task<void> retryLoad(QPointer<QWidget> context) override;

 signals:
  void selectedReceiptChanged(const std::optional<SupplierReturnReceipt>& receipt);


 protected:
  // The chosen source read again after a create that got no answer; the draft stays.
  QCoro::Task<void> _readSourceAgain(QPointer<QWidget> context) override;

 private:
  std::optional<SupplierReturnReceiptOption> _lastAsked;
  SupplierReturnDraftLine* _firstLine(const Id& goodsReceiptItemId);
  SupplierReturnDraftLine* _firstSerializedLine(const Id& goodsReceiptItemId);

  std::optional<SupplierReturnReceipt> _selectedReceipt;
  QList<SupplierReturnDraftLine> _draftLines;
  // Counts source choices, so a picker answer for a receipt no longer shown is dropped.
  int _receiptNumber = 0;
};

}  // namespace tavoro
