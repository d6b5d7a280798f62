#pragma once
// The serial picker's search and choice, without widgets: the one-page search of a goods-receipt
// line's serials (the excluded ones left out), the typing pause, the exact-match pick of a scan,
// and the chosen serials between 1 and the maximum. Only the newest search's answer is used, and
// none once the picker closed.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_serial_selection.h"
#include "shared/models/json.h"
#include "shared/models/stock_models.h"

class QTimer;

namespace tavoro {

class SupplierReturnSerialPickController : public QObject {
  Q_OBJECT
 public:
  // `context` is the parent and the requests' context (the picker).
  SupplierReturnSerialPickController(QObject* context, QList<Id> excludedSerialIds, Id goodsReceiptItemId,
                                     int maxCount, QList<SupplierReturnSerialSelection> initial);

  // "available" or "returned", trimmed and in any letter case; a missing status is not.
  static bool isSelectableStatus(const std::optional<QString>& status);
  // {"page": 1, "limit": 50}, and "keyword" only when it is not empty.
  static Json searchBody(const QString& keyword);
  // The line above the search field.
  static QString noteText(int maxCount, qsizetype chosen);

  // Each change of the search text: restarts the pause, after which that text is searched trimmed.
  void searchChanged(const QString& text);
  // Enter, the clear button, the opening: the pause is cancelled and the trimmed text searched
  // at once.
  void searchNow(const QString& text);
  // The picker closed: the pause is cancelled and answers still on their way change nothing.
  void close();

  // Ticks or unticks one serial (see the .cpp for the rules). A scan (`autoFromScan`) only ticks.
  void toggle(const SupplierReturnSerialSelection& selection, bool autoFromScan = false,
              std::optional<QString> status = std::nullopt);
  // 1 to `maxCount` chosen.
  bool canSave() const;

  bool isChosen(const Id& serialNumberId) const;
  // A row reacts to the pointer when its status is selectable and it is chosen or there is room.
  bool isInteractive(const StockSerialNumberEntry& row) const;

  int maxCount() const { return _maxCount; }
  const QList<SupplierReturnSerialSelection>& selected() const { return _selected; }
  // The rows of the last successful search (kept, though not shown, after a failure).
  const QList<StockSerialNumberEntry>& results() const { return _results; }
  // Changes each time `results` is replaced.
  quint64 resultsVersion() const { return _resultsVersion; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& errorText() const { return _error; }
  bool isClosed() const { return _closed; }

 signals:
  void changed();
  // An exact-match pick emptied the search text; the field shows it without searching again.
  void searchTextCleared();

 private:
  QCoro::Task<void> _search(QString keyword);
  bool _isExcluded(const Id& id) const;

  QPointer<QObject> _context;
  QList<Id> _excludedSerialIds;
  Id _goodsReceiptItemId;
  int _maxCount;
  QList<SupplierReturnSerialSelection> _selected;
  QList<StockSerialNumberEntry> _results;
  quint64 _resultsVersion = 0;
  QTimer* _debounce = nullptr;
  QString _pending;
  bool _loading = true;
  std::optional<QString> _error;
  bool _closed = false;
  // Each search takes the next number; an answer overtaken by a newer search is dropped.
  quint64 _generation = 0;
};

}  // namespace tavoro
