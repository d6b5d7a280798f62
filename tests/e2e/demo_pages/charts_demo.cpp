// Demo page of the dashboard charts for the end-to-end tests:
// - "charts": a bar chart of a week's sales ("dashboardBarChart"); a tap on a bar writes its
//   index to "demo_status". "demo_bar_centres" lists the centre of each bar in the chart's own
//   coordinates ("x,y;x,y;…", from the chart's bar rectangles, kept up to date as it resizes), so a
//   test can point at a bar. Below it an area chart with a comparison and a pinned tooltip
//   ("dashboardAreaChart").
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "demo_page_registry.h"
#include "screens/admin/charts/dashboard_charts.h"

namespace tavoro::e2e {

namespace {

QString chartsDemoPeso(double value) {
  return (value < 0 ? QStringLiteral("-₱") : QStringLiteral("₱")) + QString::number(std::abs(value), 'f', 2);
}

QList<DashboardChartPoint> chartsDemoWeek(const QList<double>& values) {
  static const QStringList days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  QList<DashboardChartPoint> points;
  for (int i = 0; i < values.size(); ++i) points.append({days[i % days.size()], values[i]});
  return points;
}

class ChartsDemo : public QWidget {
 public:
  explicit ChartsDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("charts_demo"));
    auto* layout = new QVBoxLayout(this);
    _status = new QLabel(QStringLiteral("none"), this);
    _status->setObjectName(QStringLiteral("demo_status"));
    layout->addWidget(_status);
    _centres = new QLabel(this);
    _centres->setObjectName(QStringLiteral("demo_bar_centres"));
    layout->addWidget(_centres);

    _bars = new DashboardBarChart(this);
    _bars->setTitle(QStringLiteral("Weekly Sales"));
    _bars->setValueFormatter(chartsDemoPeso);
    _bars->setPoints(chartsDemoWeek({1200, 3400, 2500, 5100, 4200, 800, 1900}));
    QPointer<QLabel> status(_status);
    _bars->setOnBarTap([status](int index) {
      if (status) status->setText(QString::number(index));
    });
    _bars->installEventFilter(this);
    layout->addWidget(_bars);

    auto* area = new DashboardAreaChart(this);
    area->setTitle(QStringLiteral("Revenue vs Last Week"));
    area->setValueFormatter(chartsDemoPeso);
    area->setPinnedTooltip(true);
    area->setPoints(chartsDemoWeek({900, 1500, 1300, 2600, 2100, 3100, 2400}));
    area->setComparisonPoints(chartsDemoWeek({700, 1100, 1600, 1800, 2300, 2000, 2200}));
    area->setSeriesLabel(QStringLiteral("This Week"));
    area->setComparisonLabel(QStringLiteral("Last Week"));
    layout->addWidget(area);
    layout->addStretch(1);
    showCentres();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // After the chart has taken its new size.
    if (watched == _bars && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
      QTimer::singleShot(0, this, [this] { showCentres(); });
    return false;
  }

 private:
  void showCentres() {
    QStringList centres;
    for (const QRectF& bar : _bars->barRects()) {
      const QPoint centre = bar.center().toPoint();
      centres.append(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y()));
    }
    _centres->setText(centres.join(QLatin1Char(';')));
  }

  QLabel* _status = nullptr;
  QLabel* _centres = nullptr;
  DashboardBarChart* _bars = nullptr;
};

const DemoPageRegistration chartsDemo{QStringLiteral("charts"), [](QWidget* parent) { return new ChartsDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
