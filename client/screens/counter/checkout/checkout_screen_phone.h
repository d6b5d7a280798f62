// The checkout on layouts without desktop chrome: one scrolling column (the "Amount Paid" card, a
// card of the customer, payment and discount rows, the "Order Items" card) above a fixed bottom
// bar with the totals and "Place Order". Discount and payment method are edited in bottom sheets
// (checkout/widgets/checkout_phone_sheets.h), the customer on the customer picker page. After a
// sale it loads the receipt settings, shows the phone receipt sheet, then the warranty
// registration when the store has the "warranties" module, and pops its page. Every figure and
// action is the checkout controller's; the page only draws them.
#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;

namespace tavoro {

class AppSwitch;
class BootstrapAlert;
class CheckoutController;
class CheckoutReceiptRow;
class CheckoutSectionCard;
class FormInput;
class PrimaryButton;

// The cart lines of the "Order Items" card, painted (a cart can hold hundreds of lines): name
// (semibold, two lines at most) with the SKU under it, "x" and the quantity, and the line amount
// in the primary colour; 1 px dividers between lines. It follows every cart and wholesale change.
class CheckoutPhoneOrderLines : public QWidget {
  Q_OBJECT
 public:
  explicit CheckoutPhoneOrderLines(CheckoutController* cc, QWidget* parent = nullptr);

  struct Line {
    QString name;
    QString sku;  // empty without one
    QString quantity;  // "x3"
    QString amount;    // "₱30.00"
  };
  const QList<Line>& lines() const { return _lines; }
  void refresh();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Layout {
    QList<int> tops;
    QList<int> heights;
    int total = 0;
  };
  Layout _layoutFor(int width) const;
  int _nameWidth(int width) const;

  QPointer<CheckoutController> _cc;
  QList<Line> _lines;
};

class CheckoutScreenPhone : public QWidget {
  Q_OBJECT
 public:
  explicit CheckoutScreenPhone(CheckoutController* cc, QWidget* parent = nullptr);

  CheckoutController* controller() const { return _cc; }

  AppSwitch* creditSwitch() const { return _credit; }
  BootstrapAlert* posDisabledAlert() const { return _alert; }
  QLabel* creditNote() const { return _creditNote; }
  FormInput* amountField() const { return _amount; }
  PrimaryButton* exactAmountButton() const { return _exact; }
  CheckoutReceiptRow* customerRow() const { return _customerRow; }
  CheckoutReceiptRow* paymentRow() const { return _paymentRow; }
  CheckoutReceiptRow* discountRow() const { return _discountRow; }
  CheckoutSectionCard* orderItemsCard() const { return _itemsCard; }
  QLabel* wholesaleTag() const { return _wholesaleTag; }
  CheckoutPhoneOrderLines* orderLines() const { return _lines; }
  PrimaryButton* placeOrderButton() const { return _placeOrder; }
  // The bottom bar's rows by name ("Pricing", "Subtotal", "Discount", "Total", "Payment",
  // "Change"): the value label, or null while the row is hidden.
  QLabel* totalsValue(const QString& row) const;

  // The post-sale chain of the last placed order is running (receipt sheet, warranties).
  bool isPostSaleRunning() const { return _postSale; }

  // Opens the discount sheet, the payment sheet, or the customer picker (what the rows do).
  QCoro::Task<void> openDiscountSheet();
  QCoro::Task<void> openPaymentSheet();
  QCoro::Task<void> pickCustomer();
  // What "Place Order" does: the sale, then the receipt sheet, the warranties and the pop.
  QCoro::Task<void> placeOrder();
  // Back to the counter when checkout is the page on top.
  void _leaveCheckout();

 private:
  QWidget* _buildAppBar();
  QWidget* _buildAmountCard();
  QWidget* _buildSettingsCard();
  QWidget* _buildItemsCard();
  QWidget* _buildBottomBar();
  QLabel* _addTotalsRow(QWidget* bar, const QString& name, bool large);
  void _refreshCredit();
  void _refreshRows();
  void _refreshFigures();
  void _refreshCounter();

  QPointer<CheckoutController> _cc;
  AppSwitch* _credit = nullptr;
  BootstrapAlert* _alert = nullptr;
  QLabel* _creditNote = nullptr;
  FormInput* _amount = nullptr;
  PrimaryButton* _exact = nullptr;
  CheckoutReceiptRow* _customerRow = nullptr;
  CheckoutReceiptRow* _paymentRow = nullptr;
  CheckoutReceiptRow* _discountRow = nullptr;
  CheckoutSectionCard* _itemsCard = nullptr;
  QLabel* _wholesaleTag = nullptr;
  CheckoutPhoneOrderLines* _lines = nullptr;
  PrimaryButton* _placeOrder = nullptr;
  QMap<QString, QWidget*> _totalsRows;
  QMap<QString, QLabel*> _totalsLabels;
  QMap<QString, QLabel*> _totalsValues;
  QLabel* _creditLabel = nullptr;
  // One sale per tap: set from the tap until the sale has answered.
  bool _placing = false;
  bool _postSale = false;
};

}  // namespace tavoro
