// The date range controls: range buttons idle and with a period, the month-only button, the
// app-bar icon button with and without its dot, and the open range panel (popover on desktop,
// sheet on phones).
#include "../gallery.h"

#include "widgets/shared/date_range/app_date_range_picker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Shows the date range controls and registers their page twice, once as it stands and once with
// the range panel open. The helper makes pickers that store each chosen range in themselves, so
// they keep working without a form around them. The first picker carries an object name, which the
// opener uses to find and activate it.
AppDateRangePicker* liveRangeButton(const QString& label, const AppDateRange& value, QList<AppDateRangePreset> presets,
                                    QList<AppDateRangeMode> modes) {
  auto* picker = new AppDateRangePicker(label, value, std::move(presets), std::move(modes));
  // The picker reports a choice and this handler writes it back as the current value. The captured
  // pointer is the same object that is given the handler, so no outside state is involved. It
  // relies on setValue() not calling the handler again without end.
  picker->setOnChanged([picker](const AppDateRange& r) { picker->setValue(r); });
  return picker;
}

QWidget* buildRangeButtonsPage(const Context& ctx) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  // A full calendar month, 1 to 31 March, so it suits the month-only button; the second icon
  // button reuses it.
  const AppDateRange march(QDate(2025, 3, 1), QDate(2025, 3, 31));
  auto* opener = liveRangeButton(QStringLiteral("Date"), {}, AppDateRangePicker::listPresets(),
                                 AppDateRangePicker::allModes());
  opener->setObjectName(QStringLiteral("gallery_range_button"));
  column->addWidget(sampleGroup(
      QStringLiteral("Range buttons: idle, a span, month-only"),
      {opener,
       liveRangeButton(QStringLiteral("Period"), AppDateRange(QDate(2025, 1, 5), QDate(2025, 2, 3)),
                       AppDateRangePicker::listPresets(), AppDateRangePicker::allModes()),
       liveRangeButton(QStringLiteral("Month"), march, {}, {AppDateRangeMode::month})}));
  // The icon buttons get a host with its own row layout, so the group receives them as one sample,
  // side by side.
  auto* icons = new QWidget();
  auto* row = new QHBoxLayout(icons);
  row->setContentsMargins(0, 0, 0, 0);
  // The colour is passed in by hand: light grey on the dark theme, dark slate on the light one.
  const QColor iconColor = ctx.dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1F, 0x29, 0x33);
  row->addWidget(new AppDateRangeIconButton({}, {}, iconColor));
  row->addWidget(new AppDateRangeIconButton(march, {}, iconColor));
  row->addStretch(1);
  column->addWidget(sampleGroup(QStringLiteral("App-bar button: no period, a period"), {icons}));
  column->addStretch(1);
  return page;
}

void openRangePanel(QWidget* page, const Context&) {
  if (auto* picker = page->findChild<AppDateRangePicker*>(QStringLiteral("gallery_range_button"))) picker->activate();
}

// The registerSection() call in the initialiser does the work, during static initialisation; the
// constant itself is not read, hence maybe_unused.
[[maybe_unused]] const int kDateRangeButtons =
    registerSection({QStringLiteral("Date range buttons"), buildRangeButtonsPage, {}});
[[maybe_unused]] const int kDateRangePanel =
    registerSection({QStringLiteral("Date range panel"), buildRangeButtonsPage, openRangePanel});

}  // namespace
