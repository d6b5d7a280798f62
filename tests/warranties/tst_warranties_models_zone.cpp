// A date without a time on a machine far behind the company (-10:00 against +12:00): it still
// reads and shows as that calendar day; an instant shows on the company's day.
#include "screens/admin/warranties/warranties_models.h"

#include "shared/models/json.h"
#include "test_registry.h"
#include "warranties_zone_fixture.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

class TstWarrantiesModelsZone : public QObject {
  Q_OBJECT

 private slots:
  void dateOnlyIsThatDay() {
    WarrantiesZoneFixture zone(QStringLiteral("Pacific/Auckland"));
    QCOMPARE(QDateTime(QDate(2026, 3, 3), QTime(0, 0), Qt::LocalTime).offsetFromUtc(), -10 * 3600);
    const WarrantyClaimHistory entry = WarrantyClaimHistory::fromJson(Json{{"created_at", "2026-03-03"}});
    QCOMPARE(entry.createdAt->companyDate(), QDate(2026, 3, 3));
    QCOMPARE(warrantyDateLabel(entry.createdAt), QStringLiteral("Mar 3, 2026"));
    const auto instant = warrantyParseDate(Json("2026-03-03T13:00:00Z"));
    QCOMPARE(instant->label(), QStringLiteral("Mar 4, 2026"));
  }
};

TAVORO_TEST_MAIN(TstWarrantiesModelsZone)
#include "tst_warranties_models_zone.moc"
