#pragma once
// What the create-invoice page holds and its two requests: the customer search and the create.
// One create at a time: a submit while one runs sends nothing. The page closes with true when the
// server took the invoice, also when its answer held none (the invoice exists all the same, so a
// second try would book it twice); any other failure keeps everything entered. A create that got
// no answer keeps everything too, and saving ends only after the open invoice list has been read
// again (the invoice may exist).
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"
#include "screens/admin/billings/create_billing/create_billing_rules.h"

namespace tavoro {

class CreateBillingController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kNoLinesMessage = QStringLiteral("Add at least one line item");

  // `today`: the local calendar day the page opened on, the invoice date's start value.
  explicit CreateBillingController(QDate today, QObject* parent = nullptr);

  const CreateBillingForm& form() const { return _form; }
  bool isSaving() const { return _saving; }
  // The lines' amounts summed (display only).
  double total() const { return billingLinesTotal(_form.lines); }

  void setCustomer(std::optional<BillingCustomerOption> customer);
  void setInvoiceDate(QDate date);
  void setDueDate(std::optional<QDate> date);
  void setNotes(const QString& notes);
  void setIssue(bool issue);
  void addLine(BillingItem line);
  // Out-of-range indexes change nothing.
  void replaceLine(int index, BillingItem line);
  void removeLine(int index);

  // At most 25 customers matching the keyword.
  static QCoro::Task<QList<BillingCustomerOption>> searchCustomers(QPointer<QObject> context, QString keyword);

  // Sends the create once the form has a customer and lines (no lines: the error toast). True
  // when the server took the invoice; false when nothing was sent or the create failed (its
  // toast has shown).
  QCoro::Task<bool> submit(QPointer<QObject> context);

 signals:
  void linesChanged();
  void issueChanged(bool issue);
  void savingChanged(bool saving);

 private:
  void _setSaving(bool saving);
  // Page 1 of the invoice list again, when one is open (registered by type).
  static QCoro::Task<void> _readListAgain(QPointer<QObject> context);

  CreateBillingForm _form;
  bool _saving = false;
};

}  // namespace tavoro
