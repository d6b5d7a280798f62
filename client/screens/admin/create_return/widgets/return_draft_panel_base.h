#pragma once
// What both draft panels share: the frame ("To Return" and its count, the scrolling body, the
// footer with the total and "Submit Return"), the "Return details" rows on the edit-in-place
// fields, and the draft lines painted over a model (`_DraftLineTile`), their controls click zones.
// The panel keeps nothing of the draft: each twin turns its controller's lines into
// `ReturnDraftLineView`s and the base shows them; every edit goes back to the twin, which calls
// its controller.
#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QPair>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/create_return/return_draft_controller.h"
#include "screens/admin/supplier_returns/supplier_return_serial_selection.h"
#include "shared/models/json_id.h"
#include "widgets/shared/accessible_parts.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class EditableDetailRow;
class EditInPlaceDatePickerField;
class EditInPlaceDialogField;
class EditInPlaceValueDisplay;
class PrimaryButton;
class SectionCard;
template <typename T>
class DesktopEditInPlaceDropdownField;

// One draft line as its row shows it.
struct ReturnDraftLineView {
  Id id;
  QString title;
  QString subLine;  // variant and serial text joined by " · ", "—" without either
  bool fixedQuantity = false;
  double quantity = 1;
  double maxQuantity = 1;
  double price = 0;
  QString condition;
  bool serialized = false;    // supplier lines with serials: the note and the serials link
  bool serialsMatch = true;

  bool operator==(const ReturnDraftLineView&) const = default;
};

// What "Submit Return" waits for.
struct ReturnDraftSubmitState {
  bool submitting = false;
  bool hasSource = false;
  qsizetype lineCount = 0;
  QString reason;
  bool everyConditionSet = true;
  bool everySerialMatches = true;  // always true on customer drafts
};

// Enabled only while not submitting, with a source, a line, a reason not blank, a condition on
// every line and, for suppliers, every serialized line's serials matching its quantity.
bool returnDraftCanSubmit(const ReturnDraftSubmitState& state);
// Whole quantities without decimals, others as a plain decimal number.
QString returnDraftQuantityText(double quantity);
// At least one serial, and as many as the quantity rounded (halves away from zero).
bool returnDraftSerialsMatch(qsizetype count, double quantity);
// "SN: <n>" for one serial, "<count> serials: a, b" for several, empty for none.
QString returnDraftSerialText(const QList<SupplierReturnSerialSelection>& serials);
// The words whose lower-case text holds the trimmed, lower-cased query (all for an empty one).
QStringList returnDraftWordMatches(const QStringList& words, const QString& query);
// The variant text and the serial text joined by " · " (only those present), else "—".
QString returnDraftSubLine(const std::optional<QString>& variant, const QString& serialText);

// The lines shown, in draft order. `setLines` compares with what is shown: the same lines in the
// same order change only the rows that differ (one stepper click repaints one row); lines added
// at the end are inserted; anything else resets.
class ReturnDraftLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  const ReturnDraftLineView* lineAt(int row) const;
  const QList<ReturnDraftLineView>& lines() const { return _lines; }
  void setLines(QList<ReturnDraftLineView> lines);

 signals:
  // A changed row's height may differ (its title or sub-line changed).
  void rowHeightsChanged();

 private:
  QList<ReturnDraftLineView> _lines;
};

// Paints one draft line and knows where its controls are.
class ReturnDraftLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Zone { none, remove, condition, serials, minus, plus };

  struct Geometry {
    QRect title, remove, subLine, condition, note, serials, stepper, minus, quantity, plus, price, total, divider;
  };
  static constexpr int conditionWidth = 170;

  explicit ReturnDraftLineDelegate(QListView* list);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  Geometry geometry(const QRect& rect, const ReturnDraftLineView& line) const;
  // The control under `pos` that reacts for this line (a disabled stepper end does not).
  Zone zoneAt(const QRect& rect, const ReturnDraftLineView& line, const QPoint& pos) const;
  static QRect zoneRect(const Geometry& g, Zone zone);
  static bool zoneEnabled(const ReturnDraftLineView& line, Zone zone);
  int rowHeight(int width, const ReturnDraftLineView& line) const;

 private:
  QListView* _list;
  // Measured heights by the texts they depend on, at `_heightsWidth` in `_heightsFont`: the list
  // lays out every row again on any row's change, and wrapping the texts is what costs.
  mutable QHash<QString, int> _heights;
  mutable int _heightsWidth = -1;
  mutable QFont _heightsFont;
};

// The lines as a list as tall as its rows (the panel's body scrolls); a click on a control
// emits `zoneTapped`. The condition picker opens as a popover over the clicked row.
//
// Keys (the list takes the focus by Tab, a click leaves it where it was): Up, Down, Home and End
// move between lines; + and − are the stepper's ends, Delete the line's remove; Tab and Shift+Tab
// go through the line's condition and serials link, then out of the list; Enter or Space presses
// the focused control. Each one emits `zoneTapped` as its click does. One accent ring marks the
// focused control, or the line itself, while the list has the focus. A screen reader sees the
// lines as the list's children and each line's controls as buttons under it ("Remove X",
// "Condition of X: Sellable", "Increase quantity of X", …), whose press is the click.
class ReturnDraftLineList : public QListView, public kit::AccessibleParts {
  Q_OBJECT
 public:
  using Zone = ReturnDraftLineDelegate::Zone;

  explicit ReturnDraftLineList(QWidget* parent = nullptr);

  ReturnDraftLineModel* lineModel() const { return _model; }
  ReturnDraftLineDelegate* lineDelegate() const { return _delegate; }
  // A control's rectangle in the viewport (empty when the row or the zone is not there).
  QRect zoneRect(int row, Zone zone) const;
  // Opens the condition popover of `row`; the picked word goes to `onPicked`.
  void openConditionPicker(int row, std::function<void(QString)> onPicked);
  DesktopEditInPlaceDropdownField<QString>* conditionField() const { return _conditionField; }

  // The line and control the keys are on (-1 and `none` without lines).
  int focusRow() const { return _focusRow; }
  Zone focusZone() const { return _focusZone; }
  // What the controls of a line a screen reader sees are, in reading order, and which Tab reaches.
  static QList<Zone> lineControls(const ReturnDraftLineView& line);
  static QList<Zone> tabZones(const ReturnDraftLineView& line);

  QSize sizeHint() const override;

  int accessiblePartCount(int parent) const override;
  kit::AccessiblePart accessiblePart(int parent, int index) const override;
  void pressAccessiblePart(int parent, int index) override;
  std::pair<int, int> focusedAccessiblePart() const override;

 signals:
  void zoneTapped(int row, ReturnDraftLineDelegate::Zone zone);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  Zone zoneUnder(const QPoint& pos, int* row) const;
  void fitHeight();
  // A control's press by the keys: what its click does, when it reacts.
  void pressZone(int row, Zone zone);
  void setFocusAt(int row, Zone zone);
  // Scrolls the panel's body so that the focused line shows.
  void revealFocus();
  // After the lines changed: the focus stays on a line that is there, Tab reaches the list only
  // while it has lines.
  void syncFocus();

  ReturnDraftLineModel* _model;
  ReturnDraftLineDelegate* _delegate;
  DesktopEditInPlaceDropdownField<QString>* _conditionField = nullptr;
  int _pressRow = -1;
  Zone _pressZone = Zone::none;
  int _fittedWidth = -1;
  int _focusRow = -1;
  Zone _focusZone = Zone::none;
};

class ReturnDraftPanelBase : public QWidget {
  Q_OBJECT
 public:
  using Submit = std::function<void()>;

  QWidget* itemsCard() const;
  ReturnDraftLineList* lineList() const { return _lines; }
  PrimaryButton* submitButton() const { return _submit; }
  EditInPlaceValueDisplay* sourceLink() const { return _source; }
  EditInPlaceDatePickerField* dateField() const { return _date; }
  EditInPlaceDialogField* reasonField() const { return _reason; }
  EditInPlaceDialogField* notesField() const { return _notes; }

 protected:
  struct Texts {
    QString sourceLabel;     // "Order" / "Receipt"
    QString selectSource;    // "Select order" / "Select receipt"
    QString hintNoSource;
    QString hintWithSource;
    QString choosing;        // what a failed source choice was doing, for the log
  };

  // `draft` is the twin's controller as the header both drafts share (date, reason, notes).
  ReturnDraftPanelBase(ReturnDraftController* draft, Texts texts, Submit onSubmit, QWidget* parent);

  // The twins' reads and edits.
  virtual std::optional<QString> sourceText() const = 0;  // none without a source
  virtual QList<ReturnDraftLineView> lineViews() const = 0;
  virtual ReturnDraftSubmitState submitState() const = 0;
  virtual double total() const = 0;
  virtual void changeQuantity(const Id& id, double quantity) = 0;
  virtual void changeCondition(const Id& id, const QString& condition) = 0;
  virtual void removeLine(const Id& id) = 0;
  virtual void editSerials(const Id& id) {}
  virtual QCoro::Task<void> chooseSource() = 0;

  // Builds the rows (the twin's extra rows go in through `extraRows` after the date) and shows
  // the controller's state; the twin calls it at the end of its constructor.
  void build(const QList<QPair<QString, QWidget*>>& extraRows);

  // What to refresh when the controller says so.
  void refreshSource();
  void refreshLines();
  void refreshHeaderFields();
  void refreshFooter();
  void refreshDate();

  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The shared header: the day that is sent and the texts as stored.
  QString reasonValue() const;
  QString notesValue() const;
  std::optional<QDateTime> dateValue() const;
  void saveDate(const QDate& day);

  void onZone(int row, ReturnDraftLineDelegate::Zone zone);
  void syncChrome();
  void applyTheme();
  EditableDetailRow* addRow(QVBoxLayout* rows, const QString& label, QWidget* field, bool first);

  QPointer<ReturnDraftController> _draft;
  Texts _texts;
  Submit _onSubmit;
  bool _desktop = true;
  QWidget* _handle = nullptr;
  QWidget* _header = nullptr;
  QLabel* _title = nullptr;
  QLabel* _count = nullptr;
  QScrollArea* _scroll = nullptr;
  SectionCard* _detailsCard = nullptr;
  SectionCard* _itemsCard = nullptr;
  QLabel* _hint = nullptr;
  ReturnDraftLineList* _lines = nullptr;
  EditInPlaceValueDisplay* _source = nullptr;
  EditInPlaceDatePickerField* _date = nullptr;
  EditInPlaceDialogField* _reason = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  QList<EditableDetailRow*> _rows;
  QWidget* _footer = nullptr;
  QLabel* _footerCount = nullptr;
  QLabel* _footerTotal = nullptr;
  PrimaryButton* _submit = nullptr;
};

// A finished task, for save callbacks whose work is done at once.
QCoro::Task<void> returnDraftDone();

}  // namespace tavoro
