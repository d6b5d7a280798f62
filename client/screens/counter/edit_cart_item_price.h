// The special price editor of a cart line: a hand-set unit price, or back to the catalogue price.
// A right-side panel with desktop chrome, a bottom sheet elsewhere; both share the form logic.
// It works on its own text; the line changes only when "Apply" saves a valid price.
#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_models.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

class QLabel;

namespace tavoro {

class CounterController;
class FormInput;
class PrimaryButton;

// The outlined "Reset" button, drawn in the secondary text and border colours while disabled.
class EditCartItemPriceResetButton : public OutlineButton {
  Q_OBJECT
 public:
  EditCartItemPriceResetButton(bool enabled, Action onPressed, std::optional<int> width = std::nullopt,
                               std::optional<int> height = std::nullopt, QWidget* parent = nullptr);
  void setResetEnabled(bool enabled);
};

class EditCartItemPriceForm : public QWidget {
  Q_OBJECT
 public:
  enum class Look { sidePanel, sheet };

  EditCartItemPriceForm(CounterController* controller, const CartItem& line, Look look = Look::sidePanel,
                        int footerRadius = 0, QWidget* parent = nullptr);

  FormInput* priceInput() const { return _price; }
  EditCartItemPriceResetButton* resetButton() const { return _reset; }
  QAbstractButton* applyButton() const { return _apply; }
  QLabel* referenceLabel() const { return _reference; }
  QLabel* lineTotalLabel() const { return _total; }
  // The catalogue line total, shown struck while the entered price differs.
  QLabel* struckTotalLabel() const { return _struckTotal; }

  // "Apply" and Enter: validates, stores the price (none within 0.0001 of the catalogue price)
  // and closes; an invalid text stays with its message.
  void save();
  // Puts the catalogue price into the field; nothing is stored until "Apply".
  void resetToCatalog();

 private:
  void redraw();

  QPointer<CounterController> _controller;
  CartItem _line;
  Look _look;
  bool _wholesale = false;
  double _catalogPrice = 0;
  FormInput* _price = nullptr;
  QLabel* _reference = nullptr;
  QLabel* _total = nullptr;
  QLabel* _struckTotal = nullptr;
  EditCartItemPriceResetButton* _reset = nullptr;
  QAbstractButton* _apply = nullptr;
};

class EditCartItemPriceSidebar {
 public:
  static constexpr double initialWidth = 420;
  static constexpr double minWidth = 360;
  static constexpr double maxWidthFraction = 0.45;
  // Nothing shows (and it completes at once) without `allowSpecialPrice`.
  static QCoro::Task<void> show(QWidget* context, QPointer<CounterController> controller, CartItem line);
  static AppRightSidebarOptions options();
};

class EditCartItemPriceSheet {
 public:
  static QCoro::Task<void> show(QWidget* context, QPointer<CounterController> controller, CartItem line);
  // Opens the sheet now; null without `allowSpecialPrice`.
  static OverlayRoute* open(QWidget* context, CounterController* controller, const CartItem& line);
};

// The side panel with desktop chrome, else the sheet.
QCoro::Task<void> showEditCartItemPrice(QWidget* context, QPointer<CounterController> controller, CartItem line);

}  // namespace tavoro
