// Demo page of the reports' drill-down sheets for the end-to-end tests:
// - "report_sheets": three buttons opening each sheet for This Month (company time):
//   "demo_open_items_sold", "demo_open_sold_by_category" and "demo_open_fast_moving".
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "demo_page_registry.h"
#include "screens/admin/reports/sheets/report_sheets.h"
#include "shared/date_range/app_date_range.h"

namespace tavoro::e2e {

namespace {

// Gives three report sheets a button apiece. One local factory makes the buttons from an object
// name, a label and the sheet's show function, so they share a single click handler that starts
// the sheet's coroutine detached.
class ReportSheetsDemo : public QWidget {
 public:
  explicit ReportSheetsDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("demo_report_sheets"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    const auto button = [this, column](const char* name, const QString& text,
                                       QCoro::Task<void> (*show)(QWidget*, AppDateRange)) {
      auto* pressed = new QPushButton(text, this);
      pressed->setObjectName(QString::fromLatin1(name));
      // show is captured by value because the factory's parameters are gone by the time of a
      // click. The range is resolved in the handler, so a page left open past the end of a month
      // opens the new month.
      connect(pressed, &QPushButton::clicked, this, [this, show] {
        runDetached(show(this, AppDateRangePresetX::resolve(AppDateRangePreset::thisMonth)),
                    QStringLiteral("opening a report sheet"));
      });
      column->addWidget(pressed);
    };
    button("demo_open_items_sold", QStringLiteral("Items Sold"), &ItemsSoldSheet::show);
    button("demo_open_sold_by_category", QStringLiteral("Sold by Category"), &SoldByCategorySheet::show);
    button("demo_open_fast_moving", QStringLiteral("Fast Moving Items"), &FastMovingItemsSheet::show);
    // The stretch takes the spare height and keeps the buttons together at the top.
    column->addStretch(1);
  }
};

const DemoPageRegistration reportSheetsDemo{QStringLiteral("report_sheets"),
                                            [](QWidget* parent) { return new ReportSheetsDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
