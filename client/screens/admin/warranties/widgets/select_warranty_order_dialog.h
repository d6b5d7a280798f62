#pragma once
// Picks the sales order whose sold lines get warranties: a searchable list of the store's orders,
// a centred dialog with desktop chrome and a bottom sheet otherwise. Answers the picked order, or
// none when dismissed.
#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTimer;

namespace tavoro {

class FormInput;

// One listed order.
struct WarrantyOrderOption {
  Id orderId;  // as received; the caller uses its text form
  QString reference;  // trimmed; "Order" when missing or blank
  std::optional<QString> customerName;
  std::optional<QString> status;
  std::optional<double> total;

  static WarrantyOrderOption fromOrder(const Order& order);
};

enum class SelectOrderPresentation { dialog, sheet };

// The picker's search: the pause after typing, the one-page request and its answer. Only the
// newest search's answer is applied, and none once the picker closed. The loading flag follows
// the newest search.
class WarrantyOrderSearch : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  static inline const QString kFailureText = QStringLiteral("Could not search orders");

  // The 20 newest orders created that match `keyword`.
  static Json searchBody(const QString& keyword);

  // Every change of the text restarts the pause; when it ends the trimmed text is searched.
  void queryChanged(const QString& text);
  // Enter (and the opening): the pause is cancelled and the trimmed text searched at once.
  void submit(const QString& text);
  // The picker closed: the pause is cancelled and later answers change nothing.
  void close();

  bool isLoading() const { return _loading; }
  bool hasSearched() const { return _searched; }
  const std::optional<QString>& errorText() const { return _error; }
  const QList<WarrantyOrderOption>& options() const { return _options; }
  bool isPending() const;

 signals:
  void changed();

 private:
  QCoro::Task<void> _search(QString keyword);

  QTimer* _timer = nullptr;
  QString _pendingText;
  bool _loading = false;
  bool _searched = false;
  bool _closed = false;
  std::optional<QString> _error;
  QList<WarrantyOrderOption> _options;
  quint64 _generation = 0;
};

// The listed orders; display: reference, customer, status and total text joined by new lines.
class WarrantyOrderModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  void setOptions(const QList<WarrantyOrderOption>& options);
  const WarrantyOrderOption& optionAt(int row) const { return _options.at(row); }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<WarrantyOrderOption> _options;
};

// A row: the reference over the customer at the left, the status and the total at the right;
// a divider indented 20 on both sides between rows.
class WarrantyOrderDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class SelectWarrantyOrderPicker;

class SelectWarrantyOrderDialog {
 public:
  static QCoro::Task<std::optional<WarrantyOrderOption>> show(QWidget* context);
};

// The picker's content in either frame. A tap on a row closes its route with the row's option.
class SelectWarrantyOrderPicker : public QWidget {
  Q_OBJECT
 public:
  explicit SelectWarrantyOrderPicker(SelectOrderPresentation presentation, QWidget* parent = nullptr);

  SelectOrderPresentation presentation() const { return _presentation; }
  WarrantyOrderSearch* search() const { return _search; }
  QLineEdit* searchEdit() const;
  QListView* resultList() const { return _list; }
  // "loading", "error", "results", "empty" or "idle".
  QString shownState() const;
  QString shownMessage() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _select(int row);
  void _refresh();

  SelectOrderPresentation _presentation;
  WarrantyOrderSearch* _search = nullptr;
  FormInput* _field = nullptr;
  QStackedWidget* _area = nullptr;
  QWidget* _idle = nullptr;
  QWidget* _spinner = nullptr;
  QLabel* _message = nullptr;
  QListView* _list = nullptr;
  WarrantyOrderModel* _model = nullptr;
  bool _opened = false;
};

}  // namespace tavoro
