#pragma once
// The state behind one order page, whatever its record (the store's order, a customer's order, an
// invoice): the record on show, its payments, the loading and error state, the guards of adding
// and removing a payment, and what a change sent to the server leaves. A page's controller derives
// from `OrderPageControllerOf<Record, Payment>`, answers its requests (the source hooks) and runs
// its own actions through `runChange`.
//
// The rules, once for the three pages:
// - Nothing is requested without the view's context, nor after it is gone; a change also needs a
//   record with an id.
// - A read of the record replaces the one on show with its answer. A failed read keeps what is
//   shown (unless the page drops it) and sets `error` (`OrderPageOptions::loadFailed`); the REST
//   client has told why. An
//   answer without the record keeps what is shown, is logged, and sets `notFound` only while no
//   record is held. Neither is thrown. The payments are read after it (after a failed read too,
//   unless the page says otherwise).
// - The payments: the newest read's answer wins, an older one's is dropped. A failure sets
//   `paymentsError` (never "no payments") and empties the list unless the page keeps it.
// - Adding a payment refuses a second start while one runs; a removal, a second one of the same
//   payment. The amount sent is `order_payment::paymentToRecord`'s (refused with a message).
// - A change takes the record the server answers. One accepted without its record (answered true)
//   or sent without an answer back (false) reads the record and its payments again before its
//   flag clears. A failed change is reported (`reportActionFailure`) and answers false; nothing is
//   thrown to the caller.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_change.h"
#include "screens/admin/order_page/order_payments_source.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

// What the pages differ in on purpose.
struct OrderPageOptions {
  // The error a failed read of the record sets.
  QString loadFailed;
  // The error an answer without the record sets while none is held (none: no error).
  std::optional<QString> notFound;
  // Whether the payments are read after a failed read of the record.
  bool paymentsAfterFailedRead = true;
  // Whether a failed read of the record drops the one shown (the page then shows why, with "Retry").
  bool failedReadDropsRecord = false;
  // Whether a failed read of the payments keeps the list of the last read that succeeded.
  bool keepsPaymentsOnFailedRead = false;
  // For logs: "order", "customer order", "invoice".
  QString noun;
};

class OrderPageController : public QObject, public OrderPaymentsSource {
  Q_OBJECT

 public:
  QPointer<QObject> viewContext() const { return _context; }
  void setViewContext(QPointer<QObject> context) { _context = std::move(context); }
  bool hasContext() const { return !_context.isNull(); }

  // The id reads go to: the one last asked for, else the record's own.
  QString readId() const { return _readId.isEmpty() ? recordId() : _readId; }
  // The record's own id; empty without one.
  virtual QString recordId() const = 0;
  virtual bool hasRecord() const = 0;

  bool isLoading() const { return _loading; }
  // Why the last read of the record failed (or that it held none while none is shown); none once
  // one succeeds.
  const std::optional<QString>& error() const { return _error; }
  bool isLoadingPayments() const override { return _paymentsLoading; }
  const std::optional<QString>& paymentsError() const override { return _paymentsError; }
  bool isAddingPayment() const override { return _adding; }
  QSet<QString> removingPayments() const override { return _removing; }
  // The text ids of the payments whose removal runs.
  const QSet<QString>& removing() const { return _removing; }
  bool isRemoving(const Id& paymentId) const { return _removing.contains(paymentId.toText()); }

  // The record of `id` (empty: `readId`), then its payments. Never fails.
  QCoro::Task<void> load(QString id = QString());
  // The payments of `id` (empty: `readId`). Never fails.
  QCoro::Task<void> readPayments(QString id = QString());

  // OrderPaymentsSource
  void watchPayments(QObject* receiver, std::function<void(bool listChanged)> changed) override;
  // The payments of the record on show again (nothing without one).
  QCoro::Task<void> reloadPayments() override;
  QCoro::Task<bool> removePayment(Id paymentId) override;
  // RecordPaymentHost: the amount as entered, checked against the balance of the moment.
  QCoro::Task<bool> recordPayment(std::optional<QString> notes, QString methodCode, std::optional<QString> referenceNumber,
                                  double amount) override;

 signals:
  // The record was replaced (or is gone).
  void recordChanged();
  void paymentsChanged();
  void loadingChanged();
  void errorChanged();
  // A loading or busy flag changed.
  void busyChanged();

 protected:
  explicit OrderPageController(OrderPageOptions options, QObject* parent = nullptr);

  // Whether a change may be sent now: a context and a record with an id.
  bool canSend() const { return _context && hasRecord() && !recordId().isEmpty(); }

  // The source, typed by `OrderPageControllerOf`. Each throws on failure.
  // The record of `id`; false when the answer held none.
  virtual QCoro::Task<bool> _readRecord(QString id) = 0;
  // The payments of `id`; the step that takes them runs only while that read is the newest.
  virtual QCoro::Task<std::function<void()>> _readPaymentList(QString id) = 0;
  virtual void _clearPayments() = 0;
  virtual void _dropRecord() = 0;
  virtual QCoro::Task<OrderChange> _sendPayment(QString id, double amount, QString methodCode,
                                                std::optional<QString> referenceNumber, std::optional<QString> notes) = 0;
  virtual QCoro::Task<OrderChange> _sendRemoval(QString id, QString paymentId) = 0;

  // What became of `sent` (already taking its record): for an answer without the record or an
  // outcome not known, the record and its payments read again; else the payments when
  // `paymentsChanged`. Failures pass on.
  QCoro::Task<OrderChange> settle(QCoro::Task<OrderChange> sent, bool paymentsChanged);
  // `settle` under `flag` (raised, then cleared with `flagChanged` called, while this lives). None
  // when it failed: reported as `what`.
  QCoro::Task<std::optional<OrderChange>> runChange(bool& flag, std::function<void()> flagChanged, QString what,
                                                    QCoro::Task<OrderChange> sent, bool paymentsChanged);
  // Sets `flag`, emitting `busyChanged` (and `changed`) when it changes.
  void setFlag(bool& flag, bool value, const std::function<void()>& changed = {});
  void setError(std::optional<QString> error);
  const OrderPageOptions& options() const { return _options; }

 private:
  OrderPageOptions _options;
  QPointer<QObject> _context;
  QString _readId;
  bool _loading = false;
  std::optional<QString> _error;
  bool _paymentsLoading = false;
  std::optional<QString> _paymentsError;
  // Bumped by every payments read; an answer to an older one is dropped.
  quint64 _paymentsRead = 0;
  bool _adding = false;
  QSet<QString> _removing;
};

// The typed half: the record and its payments, and the requests a page answers.
template <typename Record, typename Payment>
class OrderPageControllerOf : public OrderPageController {
 public:
  const std::optional<Record>& record() const { return _record; }
  const QList<Payment>& payments() const { return _payments; }
  bool hasRecord() const override { return _record.has_value(); }

  QList<OrderPaymentRow> paymentRows() const override {
    QList<OrderPaymentRow> rows;
    for (const Payment& payment : _payments) rows << rowOf(payment);
    return rows;
  }

 protected:
  using OrderPageController::OrderPageController;

  // The source's requests.
  virtual QCoro::Task<std::optional<Record>> requestRecord(QPointer<QObject> context, QString id) = 0;
  virtual QCoro::Task<QList<Payment>> requestPayments(QPointer<QObject> context, QString id) = 0;
  virtual QCoro::Task<Record> requestPayment(QPointer<QObject> context, QString id, double amount, QString methodCode,
                                             std::optional<QString> referenceNumber, std::optional<QString> notes) = 0;
  virtual QCoro::Task<Record> requestRemoval(QPointer<QObject> context, QString id, QString paymentId) = 0;
  virtual OrderPaymentRow rowOf(const Payment& payment) const = 0;
  // A record the server answered (after it is shown): the open list's row, when one is open.
  virtual void recordTaken(const Record&) {}

  // Shows `record`; one the server answered (`fromServer`) also goes to `recordTaken`.
  void takeRecord(Record record, bool fromServer = true) {
    _record = std::move(record);
    emit recordChanged();
    if (fromServer) recordTaken(*_record);
  }
  // `request` awaited, its record taken (`awaitOrderChange`).
  QCoro::Task<OrderChange> send(QCoro::Task<Record> request) {
    return awaitOrderChange(this, std::move(request), [this](Record changed) { takeRecord(std::move(changed)); });
  }

 private:
  QCoro::Task<bool> _readRecord(QString id) override {
    QPointer<QObject> self{this};
    std::optional<Record> loaded = co_await requestRecord(viewContext(), std::move(id));
    if (!self || !loaded) co_return false;
    takeRecord(std::move(*loaded));
    co_return true;
  }
  QCoro::Task<std::function<void()>> _readPaymentList(QString id) override {
    QList<Payment> loaded = co_await requestPayments(viewContext(), std::move(id));
    co_return [this, loaded = std::move(loaded)]() mutable { _payments = std::move(loaded); };
  }
  void _clearPayments() override { _payments.clear(); }
  void _dropRecord() override {
    if (!_record) return;
    _record.reset();
    emit recordChanged();
  }
  QCoro::Task<OrderChange> _sendPayment(QString id, double amount, QString methodCode, std::optional<QString> referenceNumber,
                                        std::optional<QString> notes) override {
    return send(requestPayment(viewContext(), std::move(id), amount, std::move(methodCode), std::move(referenceNumber),
                               std::move(notes)));
  }
  QCoro::Task<OrderChange> _sendRemoval(QString id, QString paymentId) override {
    return send(requestRemoval(viewContext(), std::move(id), std::move(paymentId)));
  }

  std::optional<Record> _record;
  QList<Payment> _payments;
};

// An order page whose record is an order (the store's order, a customer's order): what its figures
// allow, read from the order held (each value in brackets without one).
class OrderRecordPageController : public OrderPageControllerOf<Order, OrderPayment> {
  Q_OBJECT
 public:
  const std::optional<Order>& order() const { return record(); }
  // The status, trimmed and lower-cased [""].
  QString statusWord() const;
  // total − payment received when above 0, else 0; missing figures count as 0 [0].
  double balanceDue() const;
  // "unpaid" or "partially paid"; "pending" only with a total above 0 and above what was
  // received [false].
  bool canMarkAsPaid() const;
  // Not "voided", "refunded" or "cancelled", with a balance due [false].
  bool canAddPayment() const override;

  double paymentBalanceDue() const override { return balanceDue(); }
  double paymentsTotal() const override { return order() ? order()->total.value_or(0) : 0; }
  double paymentsPaid() const override { return order() ? order()->paymentReceived.value_or(0) : 0; }

 signals:
  // The order was replaced (or is gone).
  void orderChanged();

 protected:
  OrderRecordPageController(OrderPageOptions options, QObject* parent);
  OrderPaymentRow rowOf(const OrderPayment& payment) const override { return orderPaymentRowOf(payment); }
};

}  // namespace tavoro
