#pragma once
// The page of one purchase order ("/pos/purchase-orders/<id>", query "reference"), over its
// `PurchaseOrderDetailsController`. It shows the order and moves it through its lifecycle; a
// draft can be edited in place (the order form) or deleted; any order can be printed.
//
// With desktop chrome the actions sit in the app bar (Edit, the lifecycle step, print, delete) and
// the body is the order's document, over the breadcrumb. Without it the app bar has an overflow
// menu ("More actions": Edit, Print, Delete), the body is the Summary, Items and Totals cards and
// a bottom bar holds the lifecycle step (or Save while editing) when the status offers one. Every
// control but the assistant button is disabled while an action, a receipt or a save runs.
//
// Closing: back, the breadcrumb's first crumb and the system Back key all go through
// `_handlePop`: while editing it leaves editing and stays; otherwise the page closes with the
// changed flag (true after a delete). A close request after the page already went does nothing.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_details/purchase_order_details_controller.h"
#include "widgets/shared/buttons/action_dropdown_button.h"  // ActionMenuItem

class QLabel;
class QMenu;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class AppBackButton;
class AppBarTitle;
class AppZelkaButton;
class DetailsBreadcrumbSlot;
class PurchaseOrderForm;
class SafeBottomNavigationBar;

class PurchaseOrderDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/purchase-orders");
  static inline const QString kNotFound = QStringLiteral("Purchase order not found.");
  static inline const QString kLoadFailed = QStringLiteral("The purchase order could not be loaded.");
  static inline const QString kDeleteTitle = QStringLiteral("Delete Purchase Order");
  static inline const QString kDeleteMessage = QStringLiteral("This removes the order permanently.");
  static constexpr unsigned kDeleteRed = 0xFFF44336;

  PurchaseOrderDetailsScreen(QString orderId, std::optional<QString> reference, QWidget* parent = nullptr);
  ~PurchaseOrderDetailsScreen() override;

  PurchaseOrderDetailsController* controller() const { return _controller; }
  // The edit form while editing.
  PurchaseOrderForm* form() const { return _form; }
  AppBarTitle* titleView() const { return _title; }
  QStackedWidget* body() const { return _body; }
  // The phone's bottom bar (hidden when it has nothing to hold).
  SafeBottomNavigationBar* bottomBar() const { return _bottomBar; }
  DetailsBreadcrumbSlot* breadcrumb() const { return _breadcrumb; }
  // Whether the page asked to close (and with what).
  bool isClosing() const { return _closing; }

  // The loaded reference, else the route's, else "Purchase Order".
  QString _titleText() const;
  // The supplier's name, none for the placeholder "—" or without an order.
  QString _subtitleText() const;
  // The object names of the app bar's controls shown now, left to right (the assistant last).
  QStringList _appBarActionNames() const;
  // The phone menu's entries for the loaded order ("edit", "print", "delete").
  std::vector<ActionMenuItem> _overflowItems() const;
  // The object names of the bottom bar's buttons shown now (none without a bar).
  QStringList _bottomBarNames() const;

  // Back, the breadcrumb and the Back key.
  void _handlePop();
  // The lifecycle step by its key ("approve", "order", "receive").
  void _runLifecycle(const QString& key);
  // Opens the receive form and sends what it hands back.
  QCoro::Task<void> _receive();
  // Asks, then deletes.
  QCoro::Task<void> _delete();
  void _print();
  // The form's submit, when the form is there.
  void _save();
  // The phone menu under `anchor` (none while busy or while one is open).
  void _openOverflowMenu(QWidget* anchor);
  QMenu* overflowMenu() const { return _menu; }
  // A menu entry, acted on once the menu has closed.
  void _onOverflowChosen(const QString& value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void _scheduleSync();
  void _sync();
  void _syncTitle();
  void _syncActions();
  void _syncBottomBar();
  void _syncBody();
  void _syncForm();
  void _applyBusy();
  void _close(bool result);
  QWidget* _content(const PurchaseOrder& order, bool desktop);
  QWidget* _skeletonBody();
  QWidget* _phoneCards(const PurchaseOrder& order);

  PurchaseOrderDetailsController* _controller = nullptr;
  std::optional<QString> _routeReference;
  QPointer<PurchaseOrderForm> _form;
  AppBackButton* _back = nullptr;
  AppBarTitle* _title = nullptr;
  QWidget* _actionsSlot = nullptr;
  AppZelkaButton* _zelka = nullptr;
  QStackedWidget* _body = nullptr;
  QWidget* _skeleton = nullptr;
  QLabel* _notFound = nullptr;
  QWidget* _failed = nullptr;
  QWidget* _formHolder = nullptr;
  QVBoxLayout* _formLayout = nullptr;
  QPointer<QWidget> _shownContent;
  QPointer<QMenu> _menu;
  SafeBottomNavigationBar* _bottomBar = nullptr;
  QVBoxLayout* _bottomLayout = nullptr;
  DetailsBreadcrumbSlot* _breadcrumb = nullptr;

  QString _actionsKey;
  QString _bottomKey;
  QString _contentKey;
  bool _contentStale = true;
  bool _syncQueued = false;
  bool _closing = false;
  bool _receiveOpen = false;
  bool _asking = false;
};

}  // namespace tavoro
