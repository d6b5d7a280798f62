// The dashboard's year and month filter: one form of chips and its two presentations, a right
// side panel on full layouts and a bottom sheet on phones. Both keep the pick to themselves until
// "Apply Filters"; applying writes the year (and, with the month filter, the month) into the
// `DashboardController`, closes, and reloads the dashboard with the page's context. Closing any
// other way leaves the controller as it was.
//
// Automation identifiers: "dashboard_filter_sidebar", "dashboard_filter_sheet",
// "dashboard_filter_form", "dashboard_filter_year_<year>", "dashboard_filter_month_<1..12>",
// "dashboard_filter_apply", "dashboard_filter_cancel" (side panel only).
#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QScrollArea;

namespace tavoro {

class DashboardController;
class DialogFooter;
class FilterChoiceChip;
class OverlayRoute;
class PrimaryButton;

// The chips: "Year" with one chip per offered year (`dashboardYearOptions`, oldest first) and,
// only with `showMonth`, "Month" with the twelve months. It highlights what it is given and
// reports taps through its callbacks; it keeps no pick of its own.
class DashboardFilterForm : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    int year = 0;
    int month = 1;
    bool showMonth = false;
    std::function<void(int)> onYearSelected;
    std::function<void(int)> onMonthSelected;
    QMargins padding{20, 16, 20, 16};
  };

  explicit DashboardFilterForm(Options options, QWidget* parent = nullptr);

  // Highlights `year` and `month`.
  void setSelection(int year, int month);

  const QList<FilterChoiceChip*>& yearChips() const { return _yearChips; }
  const QList<FilterChoiceChip*>& monthChips() const { return _monthChips; }  // empty without months
  QScrollArea* scrollArea() const { return _scroll; }

 private:
  QList<int> _years;
  QList<FilterChoiceChip*> _yearChips;
  QList<FilterChoiceChip*> _monthChips;
  QScrollArea* _scroll = nullptr;
};

// What both presentations share: the pick, whether it differs from the controller's year and
// month, and applying it once.
class DashboardFilterPresentation : public QWidget {
  Q_OBJECT
 public:
  int pickedYear() const { return _pickedYear; }
  int pickedMonth() const { return _pickedMonth; }
  // The pick differs from the dashboard's year, or from its month with the month filter.
  bool _hasChanges() const;
  bool isApplying() const { return _applying; }
  DashboardFilterForm* form() const { return _form; }

  // Does nothing without a change or while an apply runs. Otherwise writes the pick into the
  // controller, closes the presentation and waits for the dashboard's reload.
  QCoro::Task<void> _applyFilters();

 protected:
  // `context` is the page the filter was opened for: the reload's requests toast while it lives.
  DashboardFilterPresentation(DashboardController* controller, QWidget* context, QWidget* parent);
  // Builds the form with the presentation's padding; called once by the presentation.
  DashboardFilterForm* _buildForm(QMargins padding);
  // Shows whether "Apply Filters" can run now.
  virtual void _refreshApply() = 0;
  void _startApply();

  QPointer<DashboardController> _controller;

 private:
  void _pick(int year, int month);

  QPointer<QWidget> _context;
  int _pickedYear = 0;
  int _pickedMonth = 1;
  bool _applying = false;
  DashboardFilterForm* _form = nullptr;
};

// The side panel: the form over a footer with "Cancel" and "Apply Filters"; while applying the
// footer is busy and both buttons are disabled.
class DashboardFilterSidebar : public DashboardFilterPresentation {
  Q_OBJECT
 public:
  DashboardFilterSidebar(DashboardController* controller, QWidget* context, QWidget* parent = nullptr);

  // Opens the panel "Filter Dashboard" (420 wide, at least 360) over `context`'s window and
  // completes when it closes.
  static QCoro::Task<void> show(QWidget* context, DashboardController* controller);

  DialogFooter* footer() const { return _footer; }
  PrimaryButton* applyButton() const;

 protected:
  void _refreshApply() override;

 private:
  DialogFooter* _footer = nullptr;
};

// The phone sheet: handle, "Filter Dashboard", the form (at most 55 % of the window's height,
// scrolling beyond) and the full-width "Apply Filters". No cancel: the sheet's own gestures
// dismiss it.
class DashboardFilterSheet : public DashboardFilterPresentation {
  Q_OBJECT
 public:
  DashboardFilterSheet(DashboardController* controller, QWidget* context, int windowHeight,
                       QWidget* parent = nullptr);

  // Opens the sheet over `context`'s window; the route closes when the sheet is applied or
  // dismissed.
  static OverlayRoute* open(QWidget* context, DashboardController* controller);

  PrimaryButton* applyButton() const { return _apply; }

 protected:
  void _refreshApply() override;

 private:
  PrimaryButton* _apply = nullptr;
};

}  // namespace tavoro
