#pragma once
// The body of a supplier return's details: the "Return", "Status Actions", "Supplier",
// "Receipt / PO", items and "Audit" cards. "Mark <status>" moves the return on after a question;
// the returned record is shown and the enclosing quick view answers true from then on.
#include <QPointer>
#include <QWidget>

#include "screens/admin/returns_common/return_details_body.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"

namespace tavoro {

class SupplierReturnDetailsBody : public ReturnDetailsBodyOf<SupplierReturn> {
  Q_OBJECT
 public:
  static inline const QString kUpdateStatusTitle = QStringLiteral("Update Status");

  // `loader` none: the given record is all there is. `onChanged`: told the shown record after
  // each build.
  SupplierReturnDetailsBody(std::optional<SupplierReturn> record, Loader loader, bool ownHeader,
                            ChangeCallback onChanged = {}, QWidget* parent = nullptr);

  static ReturnDetailsHeaderTexts textsFor(const SupplierReturn& record);
  // "Change return status to "<status>"?"
  static QString updateStatusMessage(const QString& status);

  bool isUpdating() const { return _updating; }
  bool hasChanged() const { return _changed; }

  // Asks, then sends the status change; ignored without an id or while one runs.
  QCoro::Task<void> _updateStatus(QString status);
  // Closes the quick view: true after a status change, else without a result.
  void _close();

 signals:
  // A status change came back with the return (shown already).
  void statusChanged();

 protected:
  std::vector<QWidget*> sections() override;
  ReturnDetailsHeaderTexts headerTexts() const override { return textsFor(*_record); }
  void closeRequested() override { _close(); }

 private:
  QWidget* statusActions(const QStringList& next);

  bool _updating = false;
  bool _changed = false;
};

}  // namespace tavoro
