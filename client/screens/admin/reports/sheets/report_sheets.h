#pragma once
// The three drill-down sheets of the reports: the whole ranked list of one report for the period
// the sheet opens with, paged as the user scrolls. With desktop chrome a right panel (560 wide, at
// least 420) under a quick-view header; otherwise a draggable sheet at full height (down to 0.45)
// with its own header. The body shows a spinner while the first page loads, the sheet's error
// text with "Retry" when it failed, the rows (a spinner row while a next page loads) or the empty
// text. The items and fast movers can print their whole list.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/reports/reports_rules.h"
#include "shared/date_range/app_date_range.h"
#include "widgets/shared/icons/app_icons.h"

class QAbstractItemDelegate;
class QLabel;
class QStackedWidget;

namespace tavoro {

class CompactIconButton;
class PaginatedListControllerBase;
class PaginatedListModelBase;
class PagedPaintedListView;
class QuickViewSidebarError;
class QuickViewSidebarHeader;

// One sheet's content over its paged list; the members below fill in the list, its rows and the
// print.
class ReportSheetView : public QWidget {
  Q_OBJECT
 public:
  enum class Shown { loading, error, rows, empty };
  Q_ENUM(Shown)

  static constexpr double sidebarWidth = 560;
  static constexpr double sidebarMinWidth = 420;
  static constexpr double sheetMinSize = 0.45;
  // How near the end of the list (px) the next page is asked for.
  static constexpr int nextPageDistance = 120;

  struct Setup {
    ReportSheet sheet = ReportSheet::itemsSold;
    AppDateRange period;
    bool inSidebar = true;
    // Both taken over; the model is made over the list for this view.
    PaginatedListControllerBase* list = nullptr;
    PaginatedListModelBase* model = nullptr;
    QAbstractItemDelegate* delegate = nullptr;
    // Loads page 1 afresh, asked for the view.
    std::function<QCoro::Task<void>(QPointer<QObject> view)> reload;
    bool pullToRefresh = true;
    // Fetches the rows to print and prints them; none: the sheet has no print.
    std::function<QCoro::Task<void>(QPointer<QWidget> view)> print;
  };

  ReportSheetView(Setup setup, QWidget* parent = nullptr);
  ~ReportSheetView() override;

  // "items_sold", "sold_by_category", "fast_moving": the rows' ids and the parts' names.
  static QString idPrefix(ReportSheet sheet);
  static QString title(ReportSheet sheet);
  static AppIcon icon(ReportSheet sheet);

  ReportSheet sheet() const { return _setup.sheet; }
  bool inSidebar() const { return _setup.inSidebar; }
  Shown shown() const;
  QString _subtitle() const;
  bool isPrinting() const { return _printing; }

  PagedPaintedListView* listView() const { return _list; }
  PaginatedListModelBase* model() const { return _setup.model; }
  QuickViewSidebarError* errorView() const { return _error; }
  CompactIconButton* printButton() const { return _printButton; }  // null without a print
  QuickViewSidebarHeader* sidebarHeader() const { return _sidebarHeader; }
  QLabel* subtitleLabel() const { return _subtitleLabel; }  // phone form

  // A reset load: "Retry", pull to refresh and the first open.
  QCoro::Task<void> _load();
  QCoro::Task<void> _print();

 private:
  QWidget* buildPhoneHeader();
  void sync();

  Setup _setup;
  QStackedWidget* _stack = nullptr;
  PagedPaintedListView* _list = nullptr;
  QuickViewSidebarError* _error = nullptr;
  CompactIconButton* _printButton = nullptr;
  QuickViewSidebarHeader* _sidebarHeader = nullptr;
  QLabel* _titleLabel = nullptr;
  QLabel* _subtitleLabel = nullptr;
  bool _printing = false;
};

// Opens the sheet `make` builds (told whether it goes into the side panel) over `context`;
// completes when it closes.
QCoro::Task<void> showReportSheet(QWidget* context, std::function<ReportSheetView*(bool inSidebar)> make);

// "Items Sold": every product sold in the period, ranked.
class ItemsSoldSheet {
 public:
  static ReportSheetView* create(AppDateRange period, bool inSidebar);
  static QCoro::Task<void> show(QWidget* context, AppDateRange period);
};

// "Sold by Category": the categories sold in the period, ranked; no print.
class SoldByCategorySheet {
 public:
  static ReportSheetView* create(AppDateRange period, bool inSidebar);
  static QCoro::Task<void> show(QWidget* context, AppDateRange period);
};

// "Fast Moving Items": the period's fast movers with their stock in and out; no pull to refresh.
class FastMovingItemsSheet {
 public:
  static ReportSheetView* create(AppDateRange period, bool inSidebar);
  static QCoro::Task<void> show(QWidget* context, AppDateRange period);
};

}  // namespace tavoro
