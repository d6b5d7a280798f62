// One stock transfer, read only: the desktop right panel opened from a transfers row (it starts
// from the row's data and shows the fetched transfer with its lines; a failed fetch keeps the
// row's data) and the phone page pushed from a transfer card, with "Retry" after a failure.
#pragma once

#include "shared/models/inventory_models.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class OverlayRoute;

class TransferRecordDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  // Without an id nothing is fetched and the row's data stays.
  TransferRecordDetailsSidebarBody(Id id, std::optional<QString> reference, TransferListItem row,
                                   QWidget* parent = nullptr);

  const TransferDetail& shown() const { return _shown; }
  bool isLoading() const { return _loading; }
  // "Transfer not found" or "Failed to load transfer details" after a fetch that gave nothing.
  const std::optional<QString>& error() const { return _error; }

  // The transfer as the row knows it: no notes and no lines.
  static TransferDetail _detailFromListItem(const TransferListItem& row);
  // The transfer's reference, else the given one, else "Transfer Details" (trimmed).
  static QString _title(const TransferDetail& shown, const std::optional<QString>& reference);
  // The route label ("Main → Branch").
  static QString _subtitle(const TransferDetail& shown);
  // A whole quantity without decimals, any other with two: 5, 0.25, 2.50.
  static QString _qtyLabel(double quantity);
  // The requested time, else the created time.
  static std::optional<QDateTime> _requestedAt(const TransferDetail& transfer);

 private:
  QCoro::Task<void> _load();
  void _rebuild();

  Id _id;
  std::optional<QString> _reference;
  TransferListItem _row;
  TransferDetail _shown;
  bool _loading = false;
  std::optional<QString> _error;
  QWidget* _content = nullptr;
};

class TransferRecordDetailsSidebar {
 public:
  // `reference` defaults to the row's, `id` to the row's.
  static OverlayRoute* show(QWidget* context, const TransferListItem& row,
                            std::optional<QString> reference = std::nullopt, std::optional<Id> id = std::nullopt);
  static OverlayRoute* showForTransfer(QWidget* context, const TransferListItem& row);
};

class TransferRecordDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  TransferRecordDetailsScreen(Id id, std::optional<QString> reference, QWidget* parent = nullptr);

  // Pushes the page as a full-screen page over `context`'s window; returns when it is closed.
  static QCoro::Task<> show(QWidget* context, std::optional<QString> reference, Id id);
  static OverlayRoute* open(QWidget* context, const std::optional<QString>& reference, const Id& id);

  const std::optional<TransferDetail>& transfer() const { return _transfer; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& error() const { return _error; }
  // Loads the transfer again (also what "Retry" runs).
  QCoro::Task<void> load();

  // The loaded transfer's reference, else the given one; none when both are blank.
  static std::optional<QString> _subtitle(const std::optional<TransferDetail>& transfer,
                                          const std::optional<QString>& reference);

 private:
  void _rebuild();
  QWidget* _body();

  Id _id;
  std::optional<QString> _reference;
  std::optional<TransferDetail> _transfer;
  bool _loading = true;
  std::optional<QString> _error;
  QWidget* _screen = nullptr;
};

}  // namespace tavoro
