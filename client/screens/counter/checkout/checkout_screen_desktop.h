// The checkout on layouts with desktop chrome: one scrolling column (amount paid; customer,
// payment method and discount; the order lines) above a fixed bar with the totals and
// "Place Order". Shown in the counter's right sidebar (`sidebar`, owning its controller, asking
// before it places the order) or as the body of the "/pos/checkout" page (`screen`, using the
// page's controller). Every figure and action is the checkout controller's; the screen keeps only
// focus, the sidebar panel and the payment-reference field. After a sale it closes itself and,
// after a frame, starts the automatic receipt print beside the warranty registration (store
// module "warranties") or the receipt dialog.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QFontMetrics>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/counter/checkout/checkout_presentation.h"
#include "screens/counter/counter_models.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/customer_models.h"
#include "shared/models/order_models.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVariantAnimation;
class QVBoxLayout;

namespace tavoro {

class AppSwitch;
class BootstrapAlert;
class CheckoutController;
class CheckoutCreateCustomerForm;
class CheckoutSectionCard;
class CompactIconButton;
class CounterController;
class FieldLabel;
class FormInput;
class FormSearchPickerFieldBase;
template <typename T>
class FormSearchPickerField;
class PrimaryButton;

// The discount type control: "Fixed" (value "Fixed") and "Percent" (value "Percentage") as two
// equal segments; the chosen one is filled in the primary colour. Takes no keyboard focus.
class CheckoutDiscountTypeToggle : public QWidget {
  Q_OBJECT
 public:
  CheckoutDiscountTypeToggle(const QString& value, std::function<void(const QString&)> onChanged,
                             QWidget* parent = nullptr);

  QString value() const { return _value; }
  void setValue(const QString& value);
  // The segment's rectangle: 0 "Fixed", 1 "Percent".
  QRect segmentRect(int segment) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString _value;
  std::function<void(const QString&)> _onChanged;
  QVariantAnimation* _fill = nullptr;
  double _position = 0;  // 0: the fill under "Fixed", 1: under "Percent"
};

// The cart lines as the order-items card lists them, in cart order. The identity role (the row's
// automation id) of row i is "checkout_line_<i>"; its accessible text is the line's name, quantity
// and amount.
class CheckoutOrderLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int identityRole = ListRoles::automationId;
  // The row's click zones ("serial": the serial field, in row coordinates), named "zones".
  static constexpr int zonesRole = Qt::UserRole + 2;

  explicit CheckoutOrderLineModel(CounterController* counter, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  std::optional<CartItem> lineAt(int row) const;
  // Re-reads the cart (every cart, setting and wholesale change).
  void reload();
  // The view that paints the rows answers where a row's zones are.
  void setZoneReader(std::function<QVariantMap(int row)> reader) { _zoneReader = std::move(reader); }

 private:
  QPointer<CounterController> _counter;
  int _rows = 0;
  std::function<QVariantMap(int row)> _zoneReader;
};

// Paints one order line: name (semibold, two lines), SKU, the serial field of a product line
// while serialized inventory is on, "x" and the quantity, and the line amount.
class CheckoutOrderLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  struct Geometry {
    QRect name, sku, serial, quantity, amount;
  };

  CheckoutOrderLineDelegate(CounterController* counter, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  Geometry geometry(const QRect& rect, const CartItem& line) const;
  bool showsSerialField(const CartItem& line) const;
  // The line amount as shown: the unit price at the current wholesale pricing × the quantity.
  QString amountText(const CartItem& line) const;
  // Forgets the measured row heights (the lines or their prices changed).
  void invalidateHeights() { _heights.clear(); }

 private:
  QPointer<CounterController> _counter;
  QFont _nameFont, _smallFont, _quantityFont, _amountFont;
  QFontMetrics _nameMetrics, _smallMetrics, _quantityMetrics, _amountMetrics;
  // Row heights measured at `_heightsWidth`; 0 where not measured yet.
  mutable std::vector<int> _heights;
  mutable int _heightsWidth = -1;
};

// The order-items list: as tall as its rows (the column scrolls, not the list); a press on a
// line's serial field, or Enter on the line, opens the serial picker.
class CheckoutOrderLineList : public QListView {
  Q_OBJECT
 public:
  CheckoutOrderLineList(CounterController* counter, QWidget* parent = nullptr);
  CheckoutOrderLineModel* lineModel() const { return _model; }
  CheckoutOrderLineDelegate* lineDelegate() const { return _delegate; }
  // The serial field of row `row` in list coordinates (empty when the row shows none).
  QRect serialRect(int row) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sizes the list to its rows; true when a row's height changed.
  bool _fitHeight();
  // Opens the serial picker of the line in `row` when it shows a serial field.
  void _pickSerials(int row);

  QPointer<CounterController> _counter;
  CheckoutOrderLineModel* _model = nullptr;
  CheckoutOrderLineDelegate* _delegate = nullptr;
  int _contentHeight = 0;
  std::vector<int> _rowHeights;
};

class CheckoutScreenDesktop : public QWidget {
  Q_OBJECT
 public:
  // The sidebar's panels.
  enum class SidebarPanel { checkout, createCustomer };

  static inline const QString kConfirmTitle = QStringLiteral("Place Order");
  static inline const QString kConfirmMessage = QStringLiteral("Are you sure you want to place this order?");

  // `ownsController` true: creates a `CheckoutController` over the registered `CounterController`,
  // registers it (its `onInit` runs) and removes it again when the screen goes (its `onClose`
  // runs); `controller` is ignored then and may be null. False: uses `controller`, or the
  // registered `CheckoutController` when that is null, and leaves it alone on dispose.
  CheckoutScreenDesktop(CheckoutPresentation presentation, bool ownsController,
                        CheckoutController* controller = nullptr, QWidget* parent = nullptr);
  ~CheckoutScreenDesktop() override;

  CheckoutPresentation presentation() const { return _presentation; }
  bool ownsController() const { return _ownsController; }
  // The controller in use; null only when none was given or registered.
  CheckoutController* controller() const { return _cc; }
  SidebarPanel sidebarPanel() const { return _panel; }

  // Parts, for the hosts and for tests (all also found by objectName).
  FormInput* amountField() const { return _amount; }
  PrimaryButton* exactAmountButton() const { return _exact; }
  AppSwitch* creditSwitch() const { return _credit; }
  FormSearchPickerFieldBase* customerPicker() const;
  FormSearchPickerFieldBase* paymentPicker() const;
  FormInput* referenceField() const { return _reference; }
  FormInput* discountField() const { return _discount; }
  CheckoutDiscountTypeToggle* discountToggle() const { return _toggle; }
  PrimaryButton* placeOrderButton() const { return _placeOrder; }
  CheckoutOrderLineList* orderLines() const { return _lines; }
  CheckoutCreateCustomerForm* createCustomerForm() const { return _createForm; }
  // The widgets the Tab key walks through, in order (the reference field only while shown).
  QList<QWidget*> keyboardOrder() const;

 signals:
  // A sale was placed and the checkout closed itself; the post-sale chain starts after a frame.
  void orderPlaced(const Order& order);

 protected:
  // Tab and Shift+Tab walk the keyboard order of the checkout panel.
  bool focusNextPrevChild(bool next) override;

 private:
  void _buildContent(QWidget* host);
  QWidget* _buildCreditToggle();
  void _buildCustomerSection(QVBoxLayout* column);
  void _buildPaymentSection(QVBoxLayout* column);
  void _buildDiscountSection(QVBoxLayout* column);
  QWidget* _buildTotalsBar();
  void _wire();

  // Refreshes from the controller and the counter.
  void _refreshAlert();
  void _refreshAmount();
  void _refreshCustomer();
  void _refreshPayment();
  void _refreshDiscount();
  void _refreshTotals();
  void _refreshWholesale();

  void _scheduleInitialFocus();
  void _focusInitial();
  void _requestPlaceOrder();
  QCoro::Task<void> _confirmAndPlaceOrder();
  QCoro::Task<void> _onPlaceOrder();
  void _openCreateCustomer(bool requireEmail);
  QCoro::Task<void> _openCreateCustomerSheet(bool requireEmail);
  void _applyCreatedCustomer(const Customer& customer);
  void _backToCheckout();
  void _showPanel(SidebarPanel panel);
  void _closeCheckout();

  CheckoutPresentation _presentation;
  bool _ownsController = false;
  QPointer<CheckoutController> _cc;
  QPointer<CounterController> _counter;
  Locator::Lease<CheckoutController> _lease;
  SidebarPanel _panel = SidebarPanel::checkout;
  bool _requireEmail = false;
  // From the first press of "Place Order" (the confirmation and the zero delay included) until the
  // sale's answer: further presses, Enter and the confirmation do nothing.
  bool _placing = false;
  bool _syncingReference = false;
  // Whether the customer picker shows the plan-line state (required, not clearable).
  bool _customerShowsPlans = false;

  QStackedWidget* _panels = nullptr;
  QWidget* _checkoutPanel = nullptr;
  QWidget* _createPanel = nullptr;
  CheckoutCreateCustomerForm* _createForm = nullptr;
  QScrollArea* _scroll = nullptr;
  BootstrapAlert* _alert = nullptr;
  AppSwitch* _credit = nullptr;
  QLabel* _unpaidNote = nullptr;
  FormInput* _amount = nullptr;
  PrimaryButton* _exact = nullptr;
  FormSearchPickerField<Customer>* _customer = nullptr;
  CompactIconButton* _addCustomer = nullptr;
  QLabel* _customerHint = nullptr;
  FormSearchPickerField<QString>* _payment = nullptr;
  FormInput* _reference = nullptr;
  FormInput* _discount = nullptr;
  CheckoutDiscountTypeToggle* _toggle = nullptr;
  QLabel* _wholesaleTag = nullptr;
  CheckoutOrderLineList* _lines = nullptr;
  QWidget* _pricingRow = nullptr;
  QLabel* _subtotalValue = nullptr;
  QWidget* _discountRow = nullptr;
  QLabel* _discountValue = nullptr;
  QLabel* _totalValue = nullptr;
  QWidget* _creditRow = nullptr;
  QWidget* _changeRow = nullptr;
  QLabel* _changeValue = nullptr;
  PrimaryButton* _placeOrder = nullptr;
};

}  // namespace tavoro
