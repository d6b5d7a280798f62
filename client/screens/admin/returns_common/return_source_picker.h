#pragma once
// What the two return source pickers (sales orders, goods receipts) share: a search field over
// the server's 20 newest returnable sources, the result area (spinner, failure, rows, empty) and
// one tap to choose. The search logic is a widget-free controller; each twin gives it the one
// request it makes and turns records into rows.
#include <QAbstractListModel>
#include <QListView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

#include <qcoro/qcorotask.h>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/json.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;

namespace tavoro {

class FormInput;
class OverlayRoute;

enum class ReturnSourcePickerPresentation { dialog, sheet };

// One source as a row: what it shows and the option a tap on it answers.
struct ReturnSourceRow {
  QString label;
  std::optional<QString> subtitle;  // shown trimmed, and only when not blank
  std::optional<QString> status;    // shown as sent
  std::optional<double> amount;     // shown as money when present
  std::any option;
};

// The texts and names that differ between the twins.
struct ReturnSourcePickerTexts {
  QString title;
  QString help;
  QString hint;
  QString emptyText;
  // The prefix of every object name ("<prefix>_search", "<prefix>_row_<i>", …).
  QString name;
};

// The picker's search state: the debounce, the one-page request and its answer. An answer is
// used only while the picker is open and only when no newer search started after it.
class ReturnSourcePickerController : public QObject {
  Q_OBJECT
 public:
  // `failureText` is shown in place of the rows after a failed search.
  explicit ReturnSourcePickerController(QString failureText, QObject* parent = nullptr);

  // The request body of a search: the first 20 sources, newest first.
  static Json searchBody(const QString& query);

  // Each keystroke: restarts the pause; when it ends the trimmed text is searched.
  void queryChanged(const QString& text);
  // Enter, or the opening with an empty text: the pause is cancelled and the trimmed text
  // searched at once.
  void submit(const QString& text);
  // The picker closed: the pause is cancelled and answers still on their way change nothing.
  void close();

  const QList<ReturnSourceRow>& results() const { return _results; }
  bool isLoading() const { return _loading; }
  bool hasSearched() const { return _searched; }
  const std::optional<QString>& errorText() const { return _error; }
  bool isClosed() const { return _closed; }

 signals:
  void changed();

 protected:
  // The one request of a twin: the page's records that have an id, as rows, in the server's
  // order. Throws on failure (after the REST client's error toast).
  virtual QCoro::Task<QList<ReturnSourceRow>> fetch(Json body) = 0;

 private:
  QCoro::Task<void> _search(QString query);

  QString _failureText;
  QTimer* _timer = nullptr;
  QString _pending;
  QList<ReturnSourceRow> _results;
  bool _loading = false;
  bool _searched = false;
  bool _closed = false;
  std::optional<QString> _error;
  // Each search takes the next number; only the newest one's answer is used.
  quint64 _generation = 0;
};

// The rows: label, subtitle, status and amount text; the automation id "<name>_row_<i>".
class ReturnSourceRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    labelRole = ListRoles::firstListRole,
    subtitleRole,  // trimmed; empty when blank
    statusRole,
    amountRole,  // the money text; empty without an amount
  };

  explicit ReturnSourceRowModel(QString name, QObject* parent = nullptr) : QAbstractListModel(parent), _name(std::move(name)) {}
  void setRows(const QList<ReturnSourceRow>& rows);
  const ReturnSourceRow& rowAt(int row) const { return _rows.at(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QString _name;
  QList<ReturnSourceRow> _rows;
};

// Paints a row: label over the subtitle at the left, status and amount at the right, a divider
// indented 20 on both sides above every row but the first.
class ReturnSourceRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The picker's content in either presentation. Closing its route cancels what is pending.
class ReturnSourcePicker : public QWidget {
  Q_OBJECT
 public:
  // Takes `controller` over.
  ReturnSourcePicker(ReturnSourcePickerPresentation presentation, ReturnSourcePickerTexts texts,
                     ReturnSourcePickerController* controller, QWidget* parent = nullptr);

  ReturnSourcePickerPresentation presentation() const { return _presentation; }
  ReturnSourcePickerController* controller() const { return _controller; }
  QLineEdit* searchEdit() const;
  QListView* resultList() const { return _list; }
  // The result area's shown page: "<name>_idle", "_loading", "_error", "_results" or "_empty".
  QString shownState() const;

  // Opens the picker made by `make` in the presentation `context`'s window asks for: a dialog
  // with desktop chrome, else a sheet. The route's result is the chosen row's option.
  using Maker = std::function<ReturnSourcePicker*(ReturnSourcePickerPresentation)>;
  static OverlayRoute* open(QWidget* context, const Maker& make, std::type_index resultType);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _select(int row);
  void _redraw();

  ReturnSourcePickerPresentation _presentation;
  ReturnSourcePickerTexts _texts;
  ReturnSourcePickerController* _controller;
  bool _started = false;
  FormInput* _search = nullptr;
  QStackedWidget* _area = nullptr;
  QWidget* _idle = nullptr;
  QWidget* _loading = nullptr;
  QLabel* _error = nullptr;
  QWidget* _resultsPage = nullptr;
  QListView* _list = nullptr;
  ReturnSourceRowModel* _model = nullptr;
  QLabel* _empty = nullptr;
};

}  // namespace tavoro
