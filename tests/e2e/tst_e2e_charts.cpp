// The dashboard charts in the real bundle, on the "charts" demo page: at rest the bar chart's
// tooltip is the peak's; the pointer over a bar shows that bar's tooltip (its accessible
// description), over another the other's, off the chart the peak's again; a click on a bar reports
// its index; the pinned area chart shows its peak with both series.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// "x,y;x,y;…" → the points.
QList<QPoint> chartsE2eCentres(const QString& text) {
  QList<QPoint> points;
  for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList xy = pair.split(QLatin1Char(','));
    if (xy.size() == 2) points.append(QPoint(xy[0].toInt(), xy[1].toInt()));
  }
  return points;
}

}  // namespace

class TstE2eCharts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    routeOneStoreSignIn(*_servers.backend);
  }

  void hoverShowsABarsTooltipAndAClickReportsIt() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("charts"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.openDemo("charts"), app.lastError());
    QVERIFY2(app.wait("dashboardBarChart"), app.names().dump().c_str());

    QList<QPoint> bars;
    QTRY_COMPARE_WITH_TIMEOUT((bars = chartsE2eCentres(app.text("demo_bar_centres"))).size(), 7, 5000);
    const QString peak = QStringLiteral("Thu\n₱5100.00");
    QCOMPARE(app.description("dashboardBarChart"), peak);

    QVERIFY2(app.hover("dashboardBarChart", bars[1].x(), bars[1].y()), app.lastError());
    QCOMPARE(app.description("dashboardBarChart"), QStringLiteral("Tue\n₱3400.00"));
    QVERIFY2(app.hover("dashboardBarChart", bars[5].x(), bars[5].y()), app.lastError());
    QCOMPARE(app.description("dashboardBarChart"), QStringLiteral("Sat\n₱800.00"));
    app.grab(E2eServers::shots() + QStringLiteral("/charts-1-hover.png"));
    // Off the chart: the pointer leaves it and only the peak's bubble stays.
    QVERIFY2(app.hover("demo_status", 2, 2), app.lastError());
    QCOMPARE(app.description("dashboardBarChart"), peak);

    QCOMPARE(app.text("demo_status"), QStringLiteral("none"));
    QVERIFY(app.clickAt("dashboardBarChart", bars[5].x(), bars[5].y()));
    QCOMPARE(app.text("demo_status"), QStringLiteral("5"));
    QVERIFY(app.clickAt("dashboardBarChart", bars[2].x(), bars[2].y()));
    QCOMPARE(app.text("demo_status"), QStringLiteral("2"));

    QCOMPARE(app.description("dashboardAreaChart"),
             QStringLiteral("Sat\nThis Week  ₱3100.00\nLast Week  ₱2000.00"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eCharts)
#include "tst_e2e_charts.moc"
