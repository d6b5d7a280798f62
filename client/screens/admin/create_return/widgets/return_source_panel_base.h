#pragma once
// What the order and receipt panels share. A twin turns its controller's state into a
// `ReturnSourceView` (plain texts and flags); the base shows it: loading, an error, nothing chosen,
// or the document (header card with its details toggle, then the items card whose rows are painted
// over a model, "Return" a click zone of the row). A rebuild repaints only the rows whose look
// changed, so moving one line of a long source touches one row.
#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QRect>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "screens/admin/create_return/return_draft_controller.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class OutlineButton;

// One source line as its row shows it.
struct ReturnSourceLineRow {
  QString key;  // the line's id (or its place when it has none), to tell rows apart across rebuilds
  QString title;
  std::optional<QString> variant;
  std::optional<QString> serial;  // "SN: …"
  QString quantityLine;           // "Qty 3  ·  $10.00 each"
  QString amount;
  bool returned = false;
  bool inDraft = false;
  bool canReturn = false;

  bool operator==(const ReturnSourceLineRow&) const = default;
};

struct ReturnSourceDetail {
  QString label;
  QString value;
  std::optional<QColor> color;

  bool operator==(const ReturnSourceDetail&) const = default;
};

struct ReturnSourceView {
  enum class Kind { loading, error, none, document };
  Kind kind = Kind::none;
  QString message;  // the error text; the title of "nothing chosen"
  QString hint;     // the hint of "nothing chosen"

  QString title;
  QString status;
  std::vector<ReturnSourceDetail> details;
  int eligible = 0;
  int added = 0;
  int returnable = 0;
  std::vector<ReturnSourceLineRow> rows;
  QString noLinesText;
  QString allReturnedText;
};

// "Qty" and amounts: a whole number without decimals, else a plain decimal.
QString returnSourceQuantityText(double quantity);

class ReturnSourceLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int rowRole = Qt::UserRole + 40;

  using QAbstractListModel::QAbstractListModel;

  // The same lines as before (by key, in order): only the rows that changed signal; otherwise a
  // reset.
  void setRows(std::vector<ReturnSourceLineRow> rows);
  const std::vector<ReturnSourceLineRow>& rows() const { return _rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // "zones": the name the end-to-end driver reads a row's "Return" zone by.
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<ReturnSourceLineRow> _rows;
};

class ReturnSourceLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where "Return" is painted in a row laid out in `rect`; empty when the row has none.
  static QRect returnButtonRect(const QRect& rect, const ReturnSourceLineRow& row);
};

// The painted rows; a press and release on a row's "Return" reports the row.
class ReturnSourceLineList : public QListView {
  Q_OBJECT
 public:
  explicit ReturnSourceLineList(QWidget* parent = nullptr);
  ReturnSourceLineModel* rowModel() const { return _model; }

  // "Return" of `row` in global coordinates, laid out now; none when the list has not been laid
  // out or the row has no "Return".
  std::optional<QRect> returnButtonGlobalRect(int row) const;

 signals:
  void returnPressed(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int _returnRowAt(const QPoint& at) const;

  ReturnSourceLineModel* _model;
  int _pressedRow = -1;
};

class ReturnSourcePanelBase : public QWidget {
  Q_OBJECT
 public:
  // "Nothing left to return", "All n returnable item(s) added", or "a of n returnable added".
  static QString _progressLabel(int eligible, int added, int returnable);

  bool detailsShown() const { return _detailsShown; }
  const ReturnSourceView& view() const { return _view; }
  ReturnSourceLineList* rowList() const { return _rows; }

  // What "Return" on `row` does, as a click on it: the row's line and the button's global
  // rectangle (none before it was laid out) go to the screen. Nothing for a row without "Return".
  void pressReturn(int row);
  // What "Retry" under a failed load does (the screen loads the same source again); without it
  // the failure shows no "Retry".
  void setRetry(std::function<void()> retry);

 protected:
  // Rebuilds when the draft's loading, load error or lines change; the twin adds its source's
  // signal.
  explicit ReturnSourcePanelBase(ReturnDraftController* draft, QWidget* parent = nullptr);

  // The view while no source is shown: loading, the load error, or `noneMessage` and `noneHint`.
  static ReturnSourceView _noSourceView(const ReturnDraftController& draft, const QString& noneMessage,
                                        const QString& noneHint);

  // The view of the controller's state now.
  virtual ReturnSourceView _build() const = 0;
  // Hands the source line of `row` to the screen.
  virtual void _returnLine(int row, std::optional<QRect> rect) = 0;
  virtual void _returnAll() = 0;

  // Reads the controller again and shows what changed.
  void _rebuild();

  void changeEvent(QEvent* event) override;

 private:
  void _showHeader();
  void _toggleDetails();

  QStackedWidget* _pages;
  QLabel* _errorText;
  QWidget* _retry;
  std::function<void()> _onRetry;
  QLabel* _noneTitle;
  QLabel* _noneHint;
  QWidget* _document;
  QVBoxLayout* _documentLayout;
  QWidget* _header = nullptr;
  QLabel* _itemsTitle;
  QLabel* _progress;
  QWidget* _returnAllSlot;
  QStackedWidget* _itemsBody;
  ReturnSourceLineList* _rows;
  QLabel* _itemsEmptyText;
  ReturnSourceView _view;
  bool _detailsShown = false;
};

}  // namespace tavoro
