// Serial picking for a product cart line: `CounterSerialPickSheet` searches the variant's serial
// numbers on the server (the first 20) and lets the cashier choose exactly as many as the line's
// quantity, or none; `CounterCartSerialField` is the line's clickable serial text that opens it.
// The picker works on a copy and only returns the list; the field hands it to its callback.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_models.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/stock_models.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace tavoro {

class CounterSerialPickController;
class EditInPlaceValueDisplay;
class FormInput;
class OverlayRoute;
class PrimaryButton;
class WrapLayout;

// The serials found, each checked while chosen; one without an id cannot be picked (not
// enabled). The automation identifier (`ListRoles::automationId`) is "serial_row_<i>"; the
// accessible text is the number and the stock's code.
class CounterSerialResultModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    // The number trimmed (the display text is "—" when it is blank).
    numberRole = ListRoles::firstListRole,
    // The stock's code; empty when it has none.
    stockCodeRole,
    serialIdRole,
  };

  using QAbstractListModel::QAbstractListModel;
  void setResults(const QList<StockSerialNumberEntry>& results, const QList<CartSerialSelection>& chosen);
  void setChosen(const QList<CartSerialSelection>& chosen);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<StockSerialNumberEntry> _results;
  QSet<qint64> _chosen;
};

// Paints a serial row: the number over the stock code, and the chosen mark (a filled check) or
// an open ring at the end; a chosen row is tinted, and a divider sits above every row but the
// first.
class CounterSerialRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list of serials: a click, or Return / Enter / Space on the current row, toggles the serial.
class CounterSerialResultList : public QListView {
  Q_OBJECT
 public:
  explicit CounterSerialResultList(QWidget* parent = nullptr);
  CounterSerialResultModel* resultModel() const { return _model; }

 signals:
  void toggled(qint64 id, const QString& number);

 private:
  void _activate(const QModelIndex& index);

  CounterSerialResultModel* _model = nullptr;
};

class CounterSerialPickSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dialogMaxWidth = 460;
  static constexpr int dialogMaxHeight = 620;
  static constexpr double sheetHeightFactor = 0.85;

  explicit CounterSerialPickSheet(const CartItem& line, QWidget* parent = nullptr);
  ~CounterSerialPickSheet() override;

  using QWidget::show;
  // The chosen list, or none when closed without saving. A plan line, or a product line whose
  // variant has no id, returns none at once without showing anything.
  static QCoro::Task<std::optional<QList<CartSerialSelection>>> show(QWidget* context, CartItem line);
  // Opens the picker (dialog with room for one, else a sheet); null where `show` shows nothing.
  static OverlayRoute* open(QWidget* context, const CartItem& line);

  const QList<CartSerialSelection>& selection() const { return _selection; }
  const QList<StockSerialNumberEntry>& results() const { return _results; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& errorText() const { return _error; }
  QLineEdit* searchEdit() const;
  QAbstractButton* saveButton() const;
  // The painted serials ("serial_pick_results"); hidden while loading, failed or empty.
  CounterSerialResultList* resultList() const { return _list; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<void> search(QString text);
  void onTextChanged(const QString& text);
  void toggle(qint64 id, const QString& number, bool autoFromScan);
  void save();
  void redraw();
  void redrawResults();
  void redrawChips();

  CounterSerialPickController* _controller = nullptr;
  CartItem _line;
  QList<CartSerialSelection> _selection;
  QList<StockSerialNumberEntry> _results;
  bool _loading = true;
  std::optional<QString> _error;
  bool _started = false;
  bool _clearingByScan = false;
  // Each search takes the next number; an answer overtaken by a newer search is dropped.
  quint64 _generation = 0;
  // The search whose results the list holds.
  quint64 _shownResults = 0;
  QTimer* _debounce = nullptr;
  FormInput* _search = nullptr;
  QLabel* _note = nullptr;
  QWidget* _chips = nullptr;
  WrapLayout* _chipLayout = nullptr;
  // The loading, failure or empty text in place of the list.
  QLabel* _state = nullptr;
  CounterSerialResultList* _list = nullptr;
  PrimaryButton* _save = nullptr;
};

// The serial text of a product cart line: "Select serials" (empty look) without serials, else the
// numbers joined by ", ", in the empty look while their count differs from the quantity. A click
// opens the picker; a saved list goes to `onChanged` (which may run a task).
class CounterCartSerialField : public QWidget {
  Q_OBJECT
 public:
  using ChangeCallback = std::function<QCoro::Task<void>(QList<CartSerialSelection>)>;

  CounterCartSerialField(const CartItem& line, ChangeCallback onChanged, QWidget* parent = nullptr);

  void setLine(const CartItem& line);
  EditInPlaceValueDisplay* display() const { return _display; }

  // The shown text and whether it is in the empty look.
  static std::pair<QString, bool> textFor(const CartItem& line);

 private:
  QCoro::Task<void> pick();

  CartItem _line;
  ChangeCallback _onChanged;
  EditInPlaceValueDisplay* _display = nullptr;
};

}  // namespace tavoro
