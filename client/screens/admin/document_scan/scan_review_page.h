#pragma once
// The frame every review page of a scanned document shares, and what it does with its review.
//
// `ScanReviewPage`: the app bar (back, title, subtitle), the cards in a scroll, and the submit at
// the bottom; it starts the review after its first frame, closes with true once the commit was
// accepted and with no result when the review is left, and puts every submit control in its busy
// state while the commit is out. A use builds its cards and calls `setUpPage` with its texts; a
// review whose lines show on the shared rows and grid builds its Items card with `makeLineItemsCard`.
//
// `pushScanReviewPage` opens such a page as a full page and completes with true once committed,
// false when it was left any other way.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"

class QLabel;

namespace tavoro {

class AppBarPrimaryAction;
class LineItemAddRow;
class PrimaryButton;
class ResponsiveHost;
class ScanReviewController;
class ScanReviewGrid;
class ScanReviewRowList;
struct ScannedDocument;

void followScanReview(QWidget* page, ScanReviewController* review);
QCoro::Task<bool> pushScanReviewPage(QWidget* context, QWidget* page);

// The bottom bar of a review page around its submit button, 16 × 12 around it: the whole width on
// phones, 200 wide at the right under desktop chrome (`place` follows the page's size).
class ScanSubmitBar {
 public:
  explicit ScanSubmitBar(PrimaryButton* button);
  QWidget* bar() const { return _bar; }
  void place(const QWidget* page);

 private:
  PrimaryButton* _button;
  QWidget* _row;
  QWidget* _bar;
  int _placement = -1;  // 1 desktop, 0 phone, -1 not laid out yet
};

// What a review page says and names. The page is "<prefix>_screen", its app bar
// "<prefix>_app_bar", its scroll "<prefix>_scroll" and its bottom bar "<prefix>_bottom_bar".
struct ScanReviewPageOptions {
  QString prefix;
  QString backName;  // the app bar's back button
  QString title;
  QString subtitle;
  QString submitText;
  QString submitName;  // the bottom submit's automation identifier
  AppIcon submitIcon = AppIcon::none;
  int submitHeight = 40;
  std::optional<int> submitRadius;
  std::optional<QColor> submitTextColor;
  // Under desktop chrome the submit is the app bar's action of this identifier and the bottom bar
  // hides; none: the bottom bar holds it in every layout.
  std::optional<QString> appBarSubmitName;
  QString submitTask;  // the submit's name in the log
};

// The Items card of a review on the shared phone rows (`ScanReviewRowList`) and desktop grid
// (`ScanReviewGrid`), over the totals foot.
struct ScanLineItemsOptions {
  std::function<ScanReviewRowList*()> makeRows;
  std::function<ScanReviewGrid*()> makeGrid;
  QString emptyText;
  QString noteName;
  LabelStyle noteStyle;
  QString editTask;  // a row's sheet, in the log
  QString addTask;   // "Add an item"'s sheet, in the log
};

class ScanReviewPage : public QWidget {
  Q_OBJECT
 public:
  ~ScanReviewPage() override;

  // The items show the desktop grid (desktop chrome), else the phone rows.
  bool isDesktop() const;

  // The submit controls: the app bar's (none unless the use has one) and the bottom bar's.
  AppBarPrimaryAction* appBarSubmit() const { return _appBarSubmit; }
  PrimaryButton* bottomSubmit() const { return _bottomSubmit; }
  QWidget* bottomBar() const;
  // The submit control of the current layout.
  PrimaryButton* submitControl() const;

  // The page again from the review: the use's cards, then the submit controls.
  void refresh();

 protected:
  explicit ScanReviewPage(QWidget* parent);

  // Lays the page out around `cards` (top to bottom) and follows `review`: its changes refresh
  // the page, its commit and its leaving close it, its start runs after the first frame.
  void setUpPage(ScanReviewController* review, const ScanReviewPageOptions& options, const QList<QWidget*>& cards);
  // The use's cards again from the review.
  virtual void refreshCards() = 0;
  // The items' host: the page follows its mode (refreshes when it changes) and reports it.
  void followItemsHost(ResponsiveHost* host);

  // The shared Items card (see `ScanLineItemsOptions`), named after the page's prefix.
  QWidget* makeLineItemsCard(ScanReviewController* review, const QString& prefix, ScanLineItemsOptions options);
  // Its rows or grid again, the grand total, the note under it (hidden when empty) and the Scan
  // Result card's line count (`makeResultCard`).
  void refreshLineItems(const QString& note, const QString& lineCount);
  // The shared Scan Result card (`makeScanResultCard`).
  QWidget* makeResultCard(const ScannedDocument& document, const QString& prefix, bool withSupplier);

  ScanReviewRowList* lineRows() const { return _lineRows; }
  ScanReviewGrid* lineGrid() const { return _lineGrid; }
  QLabel* emptyRowsLabel() const { return _emptyRows; }
  LineItemAddRow* addRowButton() const { return _addRow; }
  QLabel* grandTotal() const { return _grandTotal; }
  QLabel* totalsNote() const { return _totalsNote; }
  QLabel* lineCount() const { return _lineCount; }

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _placeSubmit();
  void _runSubmit();

  ScanReviewController* _review = nullptr;
  QString _submitTask;
  ResponsiveHost* _itemsHost = nullptr;
  AppBarPrimaryAction* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSubmit = nullptr;
  std::unique_ptr<ScanSubmitBar> _submitBar;

  ScanReviewRowList* _lineRows = nullptr;
  ScanReviewGrid* _lineGrid = nullptr;
  QLabel* _emptyRows = nullptr;
  LineItemAddRow* _addRow = nullptr;
  QLabel* _grandTotal = nullptr;
  QLabel* _totalsNote = nullptr;
  QLabel* _lineCount = nullptr;
};

}  // namespace tavoro
