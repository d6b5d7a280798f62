#pragma once
// The state of the assistant page and its requests: asks the server for a restock suggestion
// with the page's options, looks at it every `purchaseOrderSuggestionPoll` until it settles or
// `purchaseOrderSuggestionPollLimit` has passed since polling started, and reads the settled
// answer as a failure to show or as the drafted order.
//
// Looks overlap on a slow server (a tick does not wait for the one before); only the first
// settled answer acts. Answers of an earlier start, and any answer after `close`, are ignored.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_options.h"

class QTimer;

namespace tavoro {

class ZelkaRestockController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kReading = QStringLiteral("Reading your sales and stock…");
  static inline const QString kWorking = QStringLiteral("ZELKA is working out what to reorder…");
  static inline const QString kCouldNotStart =
      QStringLiteral("ZELKA could not start the analysis. Try again in a moment.");
  static inline const QString kTooLong =
      QStringLiteral("ZELKA is taking longer than expected. Try again in a few minutes.");
  static inline const QString kExpired = QStringLiteral("This plan has expired. Ask Zelka again for a fresh one.");
  static inline const QString kNotFinished = QStringLiteral("Zelka could not finish the analysis.");
  static inline const QString kNothingToReorder = QStringLiteral(
      "Zelka found nothing that needs reordering right now. Your stock covers the period you asked about.");

  explicit ZelkaRestockController(ZelkaRestockOptions options, QObject* parent = nullptr);
  ~ZelkaRestockController() override;

  const ZelkaRestockOptions& options() const { return _options; }
  bool isBusy() const { return _busy; }
  std::optional<QString> error() const { return _error; }
  QString statusMessage() const { return _status; }
  bool isPolling() const;
  std::optional<QDateTime> pollingStart() const { return _pollingStart; }
  bool isClosed() const { return _closed; }

  // The page has gone: polling stops for good and every later answer is ignored.
  void close();

  // Starts over: busy, a new request, then polling until the suggestion settles.
  QCoro::Task<void> _start();
  // One tick: gives up after the limit, else looks at the suggestion once.
  QCoro::Task<void> _check();
  // A settled suggestion: a failure to show, or the drafted order.
  void _apply(const ReplenishmentSuggestion& suggestion);
  void _fail(const QString& message);

 signals:
  void changed();
  // The server drafted the order; `lines` is the number of the plan's lines.
  void drafted(qint64 purchaseOrderId, qint64 lines);

 private:
  void _stopPolling();

  ZelkaRestockOptions _options;
  bool _busy = true;
  std::optional<QString> _error;
  QString _status = kReading;
  QTimer* _timer = nullptr;
  std::optional<QDateTime> _pollingStart;
  QString _suggestionId;
  // Bumped by every start and stop, so that a late answer knows it is stale.
  quint64 _round = 0;
  bool _closed = false;
};

}  // namespace tavoro
