// The phone checkout's customer page: a walk-in sale (or, with plan lines, a note that a
// customer is needed), the checkout controller's search results, and "New Customer". It owns no
// data: list, search text, loading flag and selection are the controller's.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/customer_models.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class CheckoutController;
class CompactIconButton;

// What the page gives back: a customer, or none for a walk-in sale. Leaving without a choice
// gives no selection at all.
struct CustomerSelection {
  std::optional<Customer> customer;
};

// One tappable row: avatar, title, optional code line and subtitle, chevron.
class CheckoutCustomerCard : public QFrame {
  Q_OBJECT
 public:
  CheckoutCustomerCard(const QString& avatar, const QString& title, const std::optional<QString>& code,
                       const std::optional<QString>& subtitle, std::function<void()> onTap,
                       QWidget* parent = nullptr);
  QString titleText() const;
  QString avatarText() const;
  // Empty when the line is not shown.
  QString codeText() const;
  QString subtitleText() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* _avatar = nullptr;
  QLabel* _title = nullptr;
  QLabel* _code = nullptr;
  QLabel* _subtitle = nullptr;
  std::function<void()> _onTap;
};

class CustomerPickerPage : public QWidget {
  Q_OBJECT
 public:
  CustomerPickerPage(CheckoutController* cc, bool requiresCustomer, QWidget* parent = nullptr);

  // Pushes the page over `context`'s window; the selection, or none when left without one.
  static QCoro::Task<std::optional<CustomerSelection>> open(QWidget* context, CheckoutController* cc,
                                                            bool requiresCustomer);

  bool isSearchOpen() const { return _searchOpen; }
  // The rows now shown in the results area (cards or placeholders), top to bottom.
  QList<QWidget*> resultRows() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _buildBody();
  void _buildLoadingResults();
  void _refreshResults();
  void _refreshAppBar();
  QCoro::Task<void> _openSearch();
  void _toggleSearch();
  void _closeSearch();
  void _selectCustomer(const std::optional<Customer>& customer);
  QCoro::Task<void> _createCustomer();

  QPointer<CheckoutController> _cc;
  bool _requiresCustomer = false;
  bool _searchOpen = false;
  QLabel* _title = nullptr;
  QWidget* _searchBox = nullptr;
  QLineEdit* _searchField = nullptr;
  QToolButton* _clearSearch = nullptr;
  CompactIconButton* _searchToggle = nullptr;
  QVBoxLayout* _results = nullptr;
};

}  // namespace tavoro
