#pragma once
// The assistant-drafted purchase order. `ZelkaRestockOptions::ask` shows the options form (a
// budget, the days to cover, the sales history to read and free instructions, all optional);
// `ZelkaRestockScreen::open` pushes the page that asks the server for a suggestion, polls it
// every `purchaseOrderSuggestionPoll` until it settles or `purchaseOrderSuggestionPollLimit` has
// passed, and, once the server has drafted an order, toasts it and swaps itself for the order's
// details page. The server does the analysis and creates the draft; the page only counts the
// plan's lines for its message.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_rules.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;
class QTimer;

namespace tavoro {

class FormInput;
class OverlayRoute;

// The trimmed text as an integer; none when blank or not an integer ("7.5" gives none).
std::optional<qint64> _intOf(const QString& text);

struct ZelkaRestockOptions {
  std::optional<JsonNumber> maxBudget;
  std::optional<qint64> coverageDays;
  std::optional<qint64> lookbackDays;
  std::optional<QString> instructions;  // never blank when set

  // Only what is set, in the order "max_budget", "coverage_days", "lookback_days",
  // "instructions"; {} for a blank form.
  Json toPayload() const;
  // The options form; the options on "Analyze", none when cancelled or dismissed.
  static QCoro::Task<std::optional<ZelkaRestockOptions>> ask(QWidget* context);
};

// The options form in the responsive form frame. Nothing is validated; the hints are not values.
class ZelkaRestockOptionsForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit ZelkaRestockOptionsForm(QWidget* parent = nullptr);

  FormInput* budgetField() const { return _budget; }
  FormInput* coverageField() const { return _coverage; }
  FormInput* lookbackField() const { return _lookback; }
  FormInput* instructionsField() const { return _instructions; }

  // What the fields hold now, read as "Analyze" reads them.
  ZelkaRestockOptions _options() const;
  // Closes the form with `_options()`.
  void _submit();

 private:
  FormInput* _budget = nullptr;
  FormInput* _coverage = nullptr;
  FormInput* _lookback = nullptr;
  FormInput* _instructions = nullptr;
};

class ZelkaRestockScreen : public QWidget {
  Q_OBJECT
 public:
  // Pushes the page over `context`'s window without transition. Completes when the page goes:
  // never with true (the page has no result), so the list below does not reload.
  static QCoro::Task<std::optional<bool>> open(QWidget* context, ZelkaRestockOptions options);
  // The same, giving the route.
  static OverlayRoute* openRoute(QWidget* context, ZelkaRestockOptions options);

  explicit ZelkaRestockScreen(ZelkaRestockOptions options, QWidget* parent = nullptr);
  ~ZelkaRestockScreen() override;

  // `singularModuleLabel` of the "purchase_orders" module label.
  static QString _recordLabel();
  // The success toast for a drafted order with `lines` plan lines.
  static QString _draftedMessage(const QString& recordLabel, qint64 lines);

  const ZelkaRestockOptions& options() const { return _options; }
  bool isBusy() const { return _busy; }
  std::optional<QString> error() const { return _error; }
  QString statusMessage() const { return _status; }
  bool isPolling() const;

  QWidget* workingView() const { return _working; }
  QWidget* failedView() const { return _failed; }
  QLabel* statusLabel() const { return _statusLabel; }
  QLabel* errorLabel() const { return _errorLabel; }
  QWidget* retryButton() const { return _retry; }
  QWidget* backButton() const { return _back; }

  // Starts over: a new request, then polling until the suggestion settles.
  QCoro::Task<void> _start();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<void> _check();
  void _apply(const ReplenishmentSuggestion& suggestion);
  void _fail(const QString& message);
  void _stopPolling();
  void _render();
  void _applyTheme();

  ZelkaRestockOptions _options;
  bool _busy = true;
  std::optional<QString> _error;
  QString _status;
  QTimer* _timer = nullptr;
  std::optional<QDateTime> _pollingStart;
  // The suggestion being polled; a new start or a settled answer moves it on, and an answer for
  // another round is ignored.
  QString _suggestionId;
  quint64 _round = 0;
  bool _started = false;
  bool _closed = false;

  QWidget* _working = nullptr;
  QWidget* _failed = nullptr;
  QLabel* _statusLabel = nullptr;
  QLabel* _errorLabel = nullptr;
  QWidget* _retry = nullptr;
  QWidget* _back = nullptr;
};

}  // namespace tavoro
