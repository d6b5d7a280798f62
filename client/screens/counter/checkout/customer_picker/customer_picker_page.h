// The phone checkout's customer page: a walk-in sale (or, with plan lines, a note that a
// customer is needed), the checkout controller's search results, and "New Customer". It owns no
// data: list, search text, loading flag and selection are the controller's.
#pragma once

#include <QAbstractListModel>
#include <QFrame>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/lists/paginated_list_model.h"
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

// The controller's customers, in its order. The automation identifier (`ListRoles::automationId`)
// is "customer_card_<id>"; the accessible text is the name with the card's other lines.
class CheckoutCustomerModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    avatarRole = ListRoles::firstListRole,
    titleRole,
    // Empty when the line is not shown.
    codeRole,
    subtitleRole,
    customerIdRole,
  };

  explicit CheckoutCustomerModel(CheckoutController* cc, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  std::optional<Customer> customerAt(int row) const;

 private:
  QPointer<CheckoutController> _cc;
  QList<Customer> _customers;
};

// Paints a customer row with the look of `CheckoutCustomerCard`; a gap of `gap` below every row
// but the last.
class CheckoutCustomerCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int gap = 8;
  static int cardHeight();

  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The found customers: as tall as its rows (the page scrolls, not the list). A click, or
// Return / Enter / Space on the current row, chooses the customer.
class CheckoutCustomerList : public QListView {
  Q_OBJECT
 public:
  explicit CheckoutCustomerList(CheckoutController* cc, QWidget* parent = nullptr);
  CheckoutCustomerModel* customerModel() const { return _model; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void customerChosen(const Customer& customer);

 private:
  void _fitHeight();
  void _choose(const QModelIndex& index);

  CheckoutCustomerModel* _model = nullptr;
};

class CustomerPickerPage : public QWidget {
  Q_OBJECT
 public:
  CustomerPickerPage(CheckoutController* cc, bool requiresCustomer, QWidget* parent = nullptr);

  // Pushes the page over `context`'s window; the selection, or none when left without one.
  static QCoro::Task<std::optional<CustomerSelection>> open(QWidget* context, CheckoutController* cc,
                                                            bool requiresCustomer);

  bool isSearchOpen() const { return _searchOpen; }
  // The placeholders or the empty state now shown in the results area, top to bottom (none
  // while customers are listed).
  QList<QWidget*> resultRows() const;
  // The painted list of the customers found (hidden while there is none).
  CheckoutCustomerList* customerList() const { return _list; }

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
  CheckoutCustomerList* _list = nullptr;
};

}  // namespace tavoro
