// The membership plans as the built demo server answers the client's own PlansController and
// PlansApi: the list without archived plans by default, the archived ones on their own, keyword
// and sort; one plan; a change of one key that leaves the rest; the status change; a new plan in
// the list; the service products; unknown plans, refused values and the refused upload.
#include <QtTest>

#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/plans/plans_api.h"
#include "screens/admin/plans/plans_controller.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Base of the requests sent straight through the server process, without PlansApi or
// PlansController in between, where a test needs the bare HTTP status.
const QString kPlanDemoBase = QStringLiteral("/admin/membership-plans");

// Keeps the order of the loaded rows, so a comparison with a list checks sorting too. A plan
// without a name still takes its place, as an empty string.
QStringList planDemoNames(const PlansController& controller) {
  QStringList names;
  for (const MembershipPlan& plan : controller.items()) names << plan.name.value_or(QString());
  return names;
}

// Gives a pointer to the controller's own row, or null when no loaded plan has that name. Read it
// before the controller loads again, since a load replaces the rows.
const MembershipPlan* planDemoNamed(const PlansController& controller, const QString& name) {
  for (const MembershipPlan& plan : controller.items()) {
    if (plan.name == name) return &plan;
  }
  return nullptr;
}

}  // namespace

// All tests share one server process and one signed-in client, and Qt Test runs the slots in the
// order they are declared. Changes therefore carry over: the search test counts five plans before
// statusChange archives one of them, and createThenSearch expects the id that follows the seeded
// plans. A test that adds or archives plans must be placed with those counts in mind.
class DemoServerPlansTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  // Set up by startSignedInClient and handed back to stopSignedInClient after the last test.
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  // The messages the client has shown. Tests compare the whole list, so a second, unexpected
  // message fails them as well.
  QStringList _toasts;

  // The controller loaded as the list loads it: the default filters unless others are given.
  bool loadPlans(PlansController& controller, const Json& filters = Json{{"exclude_status", "Archived"}}) {
    // A task that ends in an error also counts as finished, as the upload test shows, so callers
    // go on to check the rows, the total or the toasts.
    return awaitTask(controller.load(&_context, filters, true)).finished;
  }

 private slots:
  void initTestCase() {
    // The helper returns the reason for a failure, or an empty string once the client is signed
    // in. When this slot fails, Qt Test runs none of the tests.
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }
  // Runs before each test, so messages left by one test, such as "Plan created", do not reach the
  // comparisons of the next.
  void init() { _toasts.clear(); }

  void searchHidesArchivedFindsAndSorts() {
    PlansController controller;
    QVERIFY(loadPlans(controller));
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
    // Six plans are seeded and one of them, Summer Bootcamp, is archived, which leaves five.
    QCOMPARE(controller.total(), qint64(5));
    QVERIFY(!planDemoNames(controller).contains(QStringLiteral("Summer Bootcamp")));
    // The figures the table shows come with each plan; the seeded subscriptions name plan 1.
    const MembershipPlan* monthly = planDemoNamed(controller, QStringLiteral("Monthly Access"));
    QVERIFY(monthly);
    QCOMPARE(monthly->itemCount, std::optional<qint64>(2));
    QVERIFY(monthly->activeSubscribers.value_or(0) > 0);
    QCOMPARE(monthly->price, std::optional<double>(1500.0));

    QVERIFY(loadPlans(controller, Json{{"status", "Archived"}}));
    QCOMPARE(planDemoNames(controller), QStringList{QStringLiteral("Summer Bootcamp")});
    // The status as the client may word it.
    QVERIFY(loadPlans(controller, Json{{"status", "inactive"}}));
    QCOMPARE(controller.total(), qint64(2));

    // The keyword over name and code, still without the archived plans.
    QVERIFY(loadPlans(controller));
    QVERIFY(awaitTask(controller.search(&_context, QStringLiteral("mp-year"))).finished);
    QCOMPARE(planDemoNames(controller), QStringList{QStringLiteral("Annual Access")});
    // Summer Bootcamp matches the keyword but is archived, so nothing may come back.
    QVERIFY(awaitTask(controller.search(&_context, QStringLiteral("summer"))).finished);
    QCOMPARE(controller.total(), qint64(0));

    // The empty keyword lifts "summer" before sorting, because applySort takes no keyword and the
    // list would stay empty.
    QVERIFY(awaitTask(controller.search(&_context, QString())).finished);
    // False asks for descending order: Ten Visits at 1800 comes before Monthly Access at 1500.
    QVERIFY(awaitTask(controller.applySort(&_context, QStringLiteral("price"), false)).finished);
    QCOMPARE(planDemoNames(controller),
             (QStringList{QStringLiteral("Annual Access"), QStringLiteral("Ten Visits"), QStringLiteral("Monthly Access"),
                          QStringLiteral("Student Five Visits"), QStringLiteral("Weekly Pass")}));
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
  }

  void onePlanAndAPartialChange() {
    AWAIT_OK(plan, PlansApi::getPlanById(&_context, QStringLiteral("2")));
    QVERIFY(plan);
    QCOMPARE(plan->name.value_or(QString()), QStringLiteral("Ten Visits"));
    QCOMPARE(plan->sessions, std::optional<qint64>(10));
    // A plan that comes without items counts as having none, so the check fails cleanly instead of
    // reading an empty optional.
    QCOMPARE(plan->items.value_or(std::vector<MembershipPlanItem>{}).size(), std::size_t(1));

    // Only this key is sent. The checks after the second read show that the server merges it into
    // the plan rather than replacing the plan.
    const Json fields{{"description", "Ten visits within three months."}};
    AWAIT_OK(changed, PlansApi::updatePlan(&_context, QStringLiteral("2"), fields));
    QVERIFY(changed);
    QCOMPARE(changed->description.value_or(QString()), QStringLiteral("Ten visits within three months."));
    // Read again because the answer to the update could merely repeat what was sent; a new read
    // shows what was stored.
    AWAIT_OK(reread, PlansApi::getPlanById(&_context, QStringLiteral("2")));
    QCOMPARE(reread->description.value_or(QString()), QStringLiteral("Ten visits within three months."));
    // The keys not sent are kept.
    QCOMPARE(reread->name.value_or(QString()), QStringLiteral("Ten Visits"));
    QCOMPARE(reread->price, std::optional<double>(1800.0));
    QCOMPARE(reread->sessions, std::optional<qint64>(10));
    QCOMPARE(reread->items.value_or(std::vector<MembershipPlanItem>{}).size(), std::size_t(1));

    // Linking a service product carries the product along.
    const Json link{{"product_id", "103"}};
    AWAIT_OK(linked, PlansApi::updatePlan(&_context, QStringLiteral("2"), link));
    QVERIFY(linked && linked->product);
    QCOMPARE(linked->product->name.value_or(QString()), QStringLiteral("Towel Service"));

    // Refused values leave the plan as it was.
    struct Refused { const char* what; Json body; };
    // Each body has one key with one bad value, so a 422 can be put down to that value. The text
    // names the row when the check fails.
    const Refused refused[] = {{"negative price", Json{{"price", -1}}},
                               {"price as text", Json{{"price", "cheap"}}},
                               {"blank name", Json{{"name", "  "}}},
                               {"unknown status", Json{{"status", "Deleted"}}},
                               {"unknown product", Json{{"product_id", "999"}}}};
    for (const Refused& row : refused) {
      const auto answer = _server.call("PUT", kPlanDemoBase + QStringLiteral("/2"), row.body);
      QVERIFY2(answer.status == 422, row.what);
    }
    // One read after all five refusals is enough: a price, name or product taken from any of them
    // would show here. The product must still be the one linked above, not lost to the unknown id
    // 999.
    AWAIT_OK(after, PlansApi::getPlanById(&_context, QStringLiteral("2")));
    QCOMPARE(after->price, std::optional<double>(1800.0));
    QCOMPARE(after->name.value_or(QString()), QStringLiteral("Ten Visits"));
    QVERIFY(after->product);
    QCOMPARE(after->product->name.value_or(QString()), QStringLiteral("Towel Service"));
  }

  void statusChange() {
    // Plan 5 is Student Five Visits, and it stays archived for the tests that follow.
    AWAIT_OK(archived, PlansController::setPlanStatus(&_context, QStringLiteral("5"), MembershipPlanStatus::archived));
    QVERIFY(archived);
    QCOMPARE(archived->status.value_or(QString()), QStringLiteral("Archived"));
    PlansController controller;
    QVERIFY(loadPlans(controller));
    QVERIFY(!planDemoNames(controller).contains(QStringLiteral("Student Five Visits")));
    QVERIFY(loadPlans(controller, Json{{"status", "Archived"}}));
    // Summer Bootcamp from the seed and the plan archived just now.
    QCOMPARE(controller.total(), qint64(2));

    // An unknown word, a known status in the wrong case, null and a number: the route takes only
    // the exact spelling. The dumped value tells which one got through.
    for (const Json& status : {Json("Deleted"), Json("archived"), Json(), Json(1)}) {
      const auto answer = _server.call("PATCH", kPlanDemoBase + QStringLiteral("/5/status"), Json{{"status", status}});
      QVERIFY2(answer.status == 422, status.dump().c_str());
    }
    AWAIT_OK(reread, PlansApi::getPlanById(&_context, QStringLiteral("5")));
    QCOMPARE(reread->status.value_or(QString()), QStringLiteral("Archived"));
  }

  // The body the client builds is what the server stores: trimmed name, limited sessions, the
  // linked product; the new plan then shows in the list.
  void createThenSearch() {
    NewPlanFields fields;
    // The spaces around the name are there to be trimmed; the created plan is expected without
    // them.
    fields.name = QStringLiteral("  Pilates Eight  ");
    fields.billingInterval = QStringLiteral("monthly");
    fields.durationDays = 30;
    fields.price = 55.5;
    fields.isUnlimitedSessions = false;
    fields.sessions = 8;
    fields.productId = QStringLiteral("101");
    AWAIT_OK(created, PlansController::createPlan(&_context, fields));
    QVERIFY(created);
    // Ids go on from the six seeded plans, so this holds only while no earlier test creates a
    // plan.
    QCOMPARE(created->id, QStringLiteral("7"));
    QCOMPARE(created->name.value_or(QString()), QStringLiteral("Pilates Eight"));
    QCOMPARE(created->status.value_or(QString()), QStringLiteral("Active"));
    QCOMPARE(created->sessions, std::optional<qint64>(8));
    QCOMPARE(created->isUnlimitedSessions, std::optional<bool>(false));
    QVERIFY(created->product);
    // The product carried by a plan gives a label without the code, while the same product in the
    // service list below ends in "(SV-YOGA)".
    QCOMPARE(created->product->displayLabel(), QStringLiteral("Yoga Class \u2014 Morning"));
    QCOMPARE(_toasts, QStringList{QStringLiteral("Plan created")});

    PlansController controller;
    QVERIFY(loadPlans(controller));
    // Found with the default filters still in force, which also shows that the new plan is not
    // archived.
    QVERIFY(awaitTask(controller.search(&_context, QStringLiteral("pilates"))).finished);
    QCOMPARE(planDemoNames(controller), QStringList{QStringLiteral("Pilates Eight")});
    QCOMPARE(controller.items().first().price, std::optional<double>(55.5));

    const auto blank = _server.call("POST", kPlanDemoBase, Json{{"name", " "}, {"price", 10}});
    QCOMPARE(blank.status, 422);
    const auto negative = _server.call("POST", kPlanDemoBase, Json{{"name", "Free"}, {"price", -5}});
    QCOMPARE(negative.status, 422);
  }

  void serviceProducts() {
    AWAIT_OK(services, PlansApi::listServiceProducts(&_context));
    QCOMPARE(services.size(), 5);
    QCOMPARE(services.first().id, QStringLiteral("101"));
    QCOMPARE(services.first().displayLabel(), QStringLiteral("Yoga Class \u2014 Morning (SV-YOGA)"));
    // Sauna shows neither a variant nor a code, so the label leaves out the parts a product does
    // not have.
    QCOMPARE(services.last().displayLabel(), QStringLiteral("Sauna"));
  }

  void unknownPlansAndTheRefusedUpload() {
    const std::pair<QByteArray, QString> unknown[] = {{"GET", QStringLiteral("/999")},
                                                       {"PUT", QStringLiteral("/999")},
                                                       {"PATCH", QStringLiteral("/999/status")}};
    for (const auto& [method, path] : unknown) {
      // The body holds a valid status, so the PATCH is refused for the unknown plan and not for
      // its value. The other two methods get the same body for simplicity of the loop.
      const auto answer = _server.call(method, kPlanDemoBase + path, Json{{"status", "Active"}});
      QVERIFY2(answer.status == 404, qPrintable(QString::fromLatin1(method) + path));
    }

    // The client's own multipart upload reaches the route and is refused with the demo's word.
    const QString fileName = QStringLiteral("plan.png");
    const QByteArray bytes("\x89PNG\r\n\x1a\n-not-a-real-picture", 26);
    // Awaited by hand because an error is the expected outcome here, and its message is compared
    // below.
    auto outcome = awaitTask(PlansApi::uploadPlanImage(&_context, QStringLiteral("1"), bytes, fileName));
    QVERIFY(outcome.finished);
    QVERIFY(outcome.error);
    QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Uploads are not available in the demo"));
    // The refusal is shown to the user once, in the server's own words.
    QCOMPARE(_toasts, QStringList{QStringLiteral("Uploads are not available in the demo")});
    AWAIT_OK(plan, PlansApi::getPlanById(&_context, QStringLiteral("1")));
    // A missing image and an empty one both mean that the refused upload left nothing on the plan.
    QVERIFY(!plan->image || plan->image->isEmpty());
  }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
TAVORO_TEST_MAIN(DemoServerPlansTest)
#include "tst_demo_server_plans.moc"
