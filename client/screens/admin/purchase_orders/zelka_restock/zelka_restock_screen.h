#pragma once
// The assistant-drafted purchase order. `ZelkaRestockOptions::ask` shows the options form;
// `ZelkaRestockScreen::open` pushes the page that has the server draft the order
// (`ZelkaRestockController`): a spinner while it works, the reason with "Try again" when it
// stops, and, once the order is drafted, a toast and the order's details page in its place. The
// server does the analysis and creates the draft; the page only counts the plan's lines for its
// message.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_controller.h"
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_options.h"
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_options_form.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBackButton;
class OverlayRoute;
class PrimaryButton;

class ZelkaRestockScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Create with Zelka");
  static inline const QString kWorkingNote = QStringLiteral(
      "This can take a minute or two. You can leave this screen — ZELKA will notify you when the draft is ready.");
  static inline const QString kNoMessage = QStringLiteral("Something went wrong.");

  // Pushes the page over `context`'s window without transition. Completes when the page goes:
  // never with true (the page has no result), so the list below does not reload.
  static QCoro::Task<std::optional<bool>> open(QWidget* context, ZelkaRestockOptions options);
  // The same, giving the route.
  static OverlayRoute* openRoute(QWidget* context, ZelkaRestockOptions options);

  explicit ZelkaRestockScreen(ZelkaRestockOptions options, QWidget* parent = nullptr);
  ~ZelkaRestockScreen() override;

  // `singularModuleLabel` of the "purchase_orders" module label ("Purchase Order" by default).
  static QString _recordLabel();
  // The success toast for an order drafted with `lines` plan lines.
  static QString _draftedMessage(const QString& recordLabel, qint64 lines);

  ZelkaRestockController* controller() const { return _controller; }
  QWidget* workingView() const { return _working; }
  QWidget* failedView() const { return _failed; }
  QLabel* statusLabel() const { return _statusLabel; }
  QLabel* errorLabel() const { return _errorLabel; }
  PrimaryButton* retryButton() const { return _retry; }
  AppBackButton* backButton() const { return _back; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _render();
  void _applyTheme();
  void _openDrafted(qint64 purchaseOrderId, qint64 lines);

  ZelkaRestockController* _controller = nullptr;
  bool _started = false;

  AppBackButton* _back = nullptr;
  QStackedWidget* _states = nullptr;
  QWidget* _working = nullptr;
  QWidget* _failed = nullptr;
  QLabel* _statusLabel = nullptr;
  QLabel* _noteLabel = nullptr;
  QLabel* _errorIcon = nullptr;
  QLabel* _errorLabel = nullptr;
  PrimaryButton* _retry = nullptr;
};

}  // namespace tavoro
