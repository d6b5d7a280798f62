// One plan's details against the fake REST server.
#include "screens/admin/plans/plan_details/plan_details_controller.h"
#include "screens/admin/plans/plan_details/plan_details_screen.h"
#include "screens/admin/plans/plan_details/plan_details_sidebar.h"
#include "screens/admin/plans/plan_details/widgets/plan_detail_widgets.h"
#include "screens/admin/plans/plan_details/widgets/plan_details_tab.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/file_picker.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The status and image routes are built by appending to this path, so its 7 has to match the "id"
// in planDetailsJson and the "7" that open() gives the page.
const QByteArray kPlanPath = "/admin/membership-plans/7";

// Builds the served plan from a full set of defaults, so a test states just the keys it cares
// about. "code" is blank and "sessions" is absent on purpose: the read-only test relies on both to
// see how missing values are shown.
Json planDetailsJson(const Json& changes = Json::object()) {
  Json plan{{"id", 7},
            {"name", "Gold Monthly"},
            {"code", ""},
            {"price", 1500},
            {"currency", "PHP"},
            {"billing_interval", "monthly"},
            {"duration_days", 30},
            {"status", "active"},
            {"is_unlimited_sessions", false},
            {"is_membership", true},
            {"active_subscribers", 4},
            {"items", Json::array({Json{{"name", "Yoga"}, {"quantity", 4}, {"benefit_period", "month"}}})}};
  // Replaces or adds top-level keys and merges nothing deeper. With
  // {"is_unlimited_sessions":true,"sessions":6} the default false becomes true and "sessions" is
  // added, while {"items":[]} drops the Yoga benefit altogether.
  for (auto it = changes.begin(); it != changes.end(); ++it) plan[it.key()] = it.value();
  return plan;
}

// Wraps the plan as data.plan. Tests that need a reply without a plan send an empty "data" object
// instead of using this helper.
Json planDetailsReply(const Json& plan) { return Json{{"data", Json{{"plan", plan}}}}; }

// Stands in for the system file dialog: the test sets the path beforehand and the coroutine
// completes without suspending.
class PlanDetailsFakePicker : public FilePicker {
 public:
  QString path;
  QCoro::Task<std::optional<QString>> openImageFile() override {
    const QString chosen = path;  // a copy: the member stays for the next pick
    // An empty path becomes nullopt, so the caller is never handed an empty file name as if it
    // were a pick.
    if (chosen.isEmpty()) co_return std::nullopt;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

// Records navigation instead of performing it. It installs itself for its own lifetime and its
// destructor installs nullptr, so two of them must not overlap: the first to go would uninstall
// the other.
class PlanDetailsNavigation : public AppNavigation {
 public:
  // Two entries make canPop() true at the start, so a back action has somewhere to return to.
  // After one pop a single entry is left and canPop() turns false.
  QStringList stack{QStringLiteral("/pos/plans"), QStringLiteral("/pos/plans/7")};
  QList<QVariant> pops;
  PlanDetailsNavigation() { AppNavigation::install(this); }
  ~PlanDetailsNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return stack.last(); }
  // Drops the whole stack for one location, after which canPop() is false; push() keeps what lies
  // below.
  void go(const QString& location, const QVariant& = {}) override { stack = {location}; }
  void push(const QString& location, const QVariant& = {}) override { stack << location; }
  bool canPop() const override { return stack.size() > 1; }
  // Keeps the result so a test can read what the caller would receive. The stack must not be empty
  // here, and popping its last entry would leave currentPath() with nothing to read.
  void pop(const QVariant& result = {}) override {
    pops << result;
    stack.removeLast();
  }
};

// A signed-in role, the fake server with the plan, and a shown window holding the page.
struct PlanDetailsEnv {
  // Members are destroyed in reverse order, so the window and its page go first, while the login,
  // the message list and the server still exist.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Owned by the window through Qt's parent link, not by this struct. It stays null until open()
  // runs, so ctrl() must not be called before that.
  PlanDetailsScreen* page = nullptr;

  // The API base is pointed at the fake server before the login environment is built. Replies are
  // registered by each test after this constructor and before open(), which starts using them.
  explicit PlanDetailsEnv(const QString& role = QStringLiteral("admin")) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    // The toast history is static and outlives an environment, so it is emptied here to keep
    // toasts() from reporting what an earlier test showed.
    Toaster::clearHistory();
    // The sink captures this and writes into messages, so it must not stay connected longer than
    // the environment lives; the destructor replaces it with an empty one.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the page fills the window exactly, so the size passed to open() is also the
    // size the page lays itself out in.
    layout->setContentsMargins(0, 0, 0, 0);
  }
  ~PlanDetailsEnv() { UserMessages::connectSink({}); }

  // Shows the page and returns once its first load has ended, whether in a plan or an error. The
  // GET reply has to be registered before the call.
  PlanDetailsScreen* open(QSize size = {390, 844}, std::optional<QString> name = std::nullopt) {
    window->resize(size);
    page = new PlanDetailsScreen(QStringLiteral("7"), std::move(name), window.get());
    window->layout()->addWidget(page);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
    // isLoading() can also be false before a load has begun, so the revision must have moved as
    // well. The result of the wait is not checked: after a timeout the test goes on and its own
    // comparisons decide.
    QTest::qWaitFor([&] { return !page->controller()->isLoading() && page->controller()->revision() > 0; });
    // Runs the event loop a little longer so that widget updates queued by the load are done
    // before the test looks for rows and fields.
    QTest::qWait(20);
    return page;
  }
  PlanDetailsController* ctrl() const { return page->controller(); }
  // Joins both channels a text can arrive through, toaster history first and then the message
  // sink. Comparing the whole list therefore also proves that nothing extra was reported on
  // either.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Tests that talk to the server build their own PlanDetailsEnv, so request counts start
// from zero.
class TstPlanDetails : public QObject {
  Q_OBJECT

 private slots:
  void benefitLines_data() {
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("quantity");  // -1: none
    QTest::addColumn<QString>("label");
    // Unlimited wins over the numbers: the quantity 4 and the period "month" are both given, yet
    // neither appears in the label.
    QTest::newRow("unlimited") << "month" << true << "Yoga" << "" << 4 << "Yoga (Unlimited)";
    QTest::newRow("quantity and period") << "week" << false << "Yoga" << "" << 2 << "Yoga — 2 per week";
    // With no name the product takes its place, and with no period the "per" part is left out.
    QTest::newRow("quantity alone") << "" << false << "" << "Towel" << 3 << "Towel — 3";
    QTest::newRow("nothing named") << "" << false << "" << "" << -1 << "Benefit";
  }
  void benefitLines() {
    QFETCH(QString, period);
    QFETCH(bool, unlimited);
    QFETCH(QString, name);
    QFETCH(QString, product);
    QFETCH(int, quantity);
    QFETCH(QString, label);
    // A test column cannot be absent, so an empty string stands for nullopt here, just as -1 does
    // for the quantity.
    auto opt = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    const std::optional<qint64> count = quantity < 0 ? std::nullopt : std::optional<qint64>(quantity);
    QCOMPARE(planBenefitLabel(opt(period), unlimited, opt(name), opt(product), count), label);
    // Only the word changes with the count: 1 takes the singular, 0 the plural.
    QCOMPARE(planBenefitCountLabel(1), QStringLiteral("1 benefit included"));
    QCOMPARE(planBenefitCountLabel(0), QStringLiteral("0 benefits included"));
  }

  // Every change in place sends its exact body, shows no success toast, and a reply without a
  // plan reads the plan again.
  void inPlaceChanges_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("plan");  // changes to the served plan
    QTest::addColumn<QString>("body");
    // The surrounding spaces are trimmed before the name is sent.
    QTest::newRow("name") << "plan_details_name" << "  Gold  " << "{}" << R"({"name":"Gold"})";
    // The price goes out as a JSON number, not as text, so the typed trailing zero is gone:
    // "1250.50" becomes 1250.5.
    QTest::newRow("price") << "plan_details_price" << "1250.50" << "{}" << R"({"price":1250.5})";
    // Three decimals pass unchanged; nothing rounds the price to cents on its way out.
    QTest::newRow("price as typed") << "plan_details_price" << "9.999" << "{}" << R"({"price":9.999})";
    // An interval change carries its matching length in the same request: weekly gives 7 days, and
    // one_time sends an explicit null rather than leaving the key out.
    QTest::newRow("billing weekly") << "plan_details_billing" << "weekly" << "{}"
                                    << R"({"billing_interval":"weekly","duration_days":7})";
    QTest::newRow("billing one time") << "plan_details_billing" << "one_time" << "{}"
                                      << R"({"billing_interval":"one_time","duration_days":null})";
    QTest::newRow("to unlimited") << "plan_details_session_limit" << "unlimited" << "{}"
                                  << R"({"is_unlimited_sessions":true,"sessions":null})";
    // The served plan has no session count, so switching to limited fills in 10. The next row
    // serves 6, and that count is kept.
    QTest::newRow("to limited, no count") << "plan_details_session_limit" << "limited"
                                          << R"({"is_unlimited_sessions":true})"
                                          << R"({"is_unlimited_sessions":false,"sessions":10})";
    QTest::newRow("to limited, kept count") << "plan_details_session_limit" << "limited"
                                            << R"({"is_unlimited_sessions":true,"sessions":6})"
                                            << R"({"is_unlimited_sessions":false,"sessions":6})";
    // Editing the count also sends is_unlimited_sessions as false, so the two keys cannot
    // contradict each other in one request.
    QTest::newRow("sessions") << "plan_details_sessions" << "12" << R"({"sessions":3})"
                              << R"({"is_unlimited_sessions":false,"sessions":12})";
    QTest::newRow("membership") << "plan_details_membership" << "no" << "{}" << R"({"is_membership":false})";
    QTest::newRow("description") << "plan_details_description" << "Open gym" << "{}" << R"({"description":"Open gym"})";
    QTest::newRow("service") << "plan_details_service" << "s9" << "{}" << R"({"product_id":"s9"})";
  }
  void inPlaceChanges() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, plan);
    QFETCH(QString, body);
    // Runs each row twice in a fresh environment: once with the plan in the PUT reply and once
    // with empty data, which must cost one extra GET.
    for (const bool withPlan : {true, false}) {
      PlanDetailsEnv env;
      env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson(Json::parse(plan.toStdString()))));
      env.server.on("PUT", kPlanPath).reply(200, withPlan ? planDetailsReply(planDetailsJson()) : Json{{"data", Json::object()}});
      env.open();
      PlanDetailsTab* tab = env.page->tab();
      // Calls the lambda on the spot to get the task of the field's own onSave, the same path an
      // editor uses. The lambda is no coroutine itself, so the throw for a missing field happens
      // here and not inside the task.
      QCoro::Task<void> save = [&]() -> QCoro::Task<void> {
        // The template fields share one meta-object: tell them apart by their C++ type.
        QWidget* found = tab->findChild<EditInPlaceDispatchField*>(field);
        if (auto* f = dynamic_cast<EditInPlaceDialogField*>(found)) return f->params().onSave(value);
        if (auto* f = dynamic_cast<EditInPlacePickerField<QString>*>(found)) return f->params().onSave(value);
        auto* f = dynamic_cast<EditInPlaceSearchPickerField<ServiceProductOption>*>(found);
        if (!f) throw std::runtime_error("no field");
        // This field saves a whole option rather than a string, yet only its "s9" is expected in
        // the body, as product_id.
        return f->params().onSave(ServiceProductOption{value, QStringLiteral("Yoga"), {}, {}});
      }();
      // Counted before the PUT's reply is awaited, so a re-read caused by that reply is not yet
      // included.
      const int gets = env.server.hits("GET", kPlanPath);
      auto outcome = awaitTask(std::move(save));
      QVERIFY2(outcome.finished && !outcome.error, qPrintable(field));
      QCOMPARE(env.server.hits("PUT", kPlanPath), 1);
      // Request 0 is the page's first GET and request 1 the PUT. The last request would not do,
      // since without a plan in the reply it is the re-read. The bodies are compared as text, so
      // key order and number format count too.
      QCOMPARE(QString::fromStdString(env.server.requests().at(1).json().dump()), body);
      QCOMPARE(env.server.hits("GET", kPlanPath), withPlan ? gets : gets + 1);
      QVERIFY(env.toasts().isEmpty());
      QVERIFY(!env.ctrl()->isSaving());
    }
  }

  // The price editor refuses what is not a plain, non-negative number; a refused text never goes
  // out in another form (a typed -5 is not saved as 5).
  void priceRefusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("blank") << "  " << "Price is required";
    QTest::newRow("currency sign") << "₱1250" << "Enter a valid price";
    QTest::newRow("thousands") << "1,250.50" << "Enter a valid price";
    // "-5" is a readable number, so it gets the range message instead of the one for invalid text.
    QTest::newRow("negative") << "-5" << "Price must be zero or greater";
  }
  void priceRefusals() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    PlanDetailsEnv env;
    env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
    // A reply is ready although no PUT may be sent: a save that slipped through would then succeed
    // and be caught by the error and hit checks below.
    env.server.on("PUT", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
    env.open();
    EditInPlaceDialogField* price = env.page->tab()->priceField();
    QVERIFY(price);
    QCOMPARE(price->params().validator(text), std::optional<QString>(error));
    // The editor opens with two decimals, so the served 1500 is offered as "1500.00".
    QCOMPARE(price->params().startText(), QStringLiteral("1500.00"));
    // Calls onSave directly, past the validator, to show that saving refuses the text by itself
    // with an error and without a request.
    auto outcome = awaitTask(price->params().onSave(text));
    QVERIFY(outcome.finished && outcome.error);
    QCOMPARE(env.server.hits("PUT", kPlanPath), 0);
    QCOMPARE(planSessionsError(QStringLiteral("-1")), std::optional<QString>("Sessions must be zero or greater"));
    QCOMPARE(planSessionsError(QStringLiteral("2.5")), std::optional<QString>("Enter a valid number"));
  }

  // The status menu leaves the current status off (ignoring case), sends one key and toasts.
  void statusMenu() {
    PlanDetailsEnv env;
    env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
    env.server.on("PATCH", kPlanPath + "/status").reply(200, planDetailsReply(planDetailsJson({{"status", "Archived"}})));
    env.open();
    ActionDropdownButton* menu = env.page->statusMenu();
    QVERIFY(menu);
    menu->showMenu();
    // The menu opens through the event loop, so the test polls for it instead of reading it
    // straight after showMenu().
    QTRY_VERIFY(menu->openMenu());
    QStringList shown;
    // Entries without text, such as separators, are skipped, and " (off)" marks a disabled one.
    for (QAction* action : menu->openMenu()->actions())
      if (!action->text().isEmpty()) shown << action->text() + (action->isEnabled() ? "" : " (off)");
    QCOMPARE(shown, (QStringList{"Set as Active (off)", "Set as Inactive", "Set as Archived"}));
    menu->openMenu()->close();
    auto outcome = awaitTask(env.ctrl()->updatePlanStatus(MembershipPlanStatus::archived));
    QVERIFY(outcome.finished && !outcome.error);
    // The PATCH is still the last request because its reply carries the plan, so no re-read
    // follows it.
    QCOMPARE(QString::fromStdString(env.server.lastRequest().json().dump()), QStringLiteral(R"({"status":"Archived"})"));
    QCOMPARE(env.toasts(), QStringList{"Plan set as Archived"});
    QCOMPARE(env.ctrl()->plan()->status, std::optional<QString>("Archived"));

    // Registering the same route again replaces its reply, so the next status change fails.
    env.server.on("PATCH", kPlanPath + "/status").reply(500, Json{{"message", "Nope"}});
    // toasts() reads two lists, so both are emptied; otherwise the earlier success text would
    // still be among the results.
    Toaster::clearHistory();
    env.messages.clear();
    QVERIFY(awaitTask(env.ctrl()->updatePlanStatus(MembershipPlanStatus::active)).finished);
    QVERIFY(env.toasts().contains("Failed to update plan status"));
    // The status from the earlier success remains: a refused change must not leave "Active" in the
    // shown plan.
    QCOMPARE(env.ctrl()->plan()->status, std::optional<QString>("Archived"));
    QVERIFY(!env.ctrl()->isStatusUpdating());
  }

  // The picture goes out as one multipart part "image" under the picked file's name.
  void imageUpload() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gold.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    // Closing writes the buffered bytes out, so the upload reads the full "PNGDATA".
    file.close();
    PlanDetailsFakePicker picker;
    picker.path = path;
    FilePicker::setCurrent(&picker);
    PlanDetailsEnv env;
    env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
    env.server.on("POST", kPlanPath + "/images").reply(200, planDetailsReply(planDetailsJson({{"image", "plans/7.png"}})));
    env.open({1366, 768});
    QVERIFY(awaitTask(env.ctrl()->pickAndUploadPlanImage(env.page)).finished);
    const QList<RecordedRequest::Part> parts = env.server.lastRequest().multipartParts();
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.first().name, QStringLiteral("image"));
    QCOMPARE(parts.first().fileName, QStringLiteral("gold.png"));
    QCOMPARE(parts.first().body, QByteArray("PNGDATA"));
    QCOMPARE(env.toasts(), QStringList{"Plan image updated"});
    // The hint depends on the plan having an image, which it has only since the upload's reply. It
    // is polled because the tab may refresh a little later than the task ends.
    QTRY_COMPARE(env.page->tab()->imageHint()->text(), QStringLiteral("Tap image to view, or camera to change"));

    env.server.on("POST", kPlanPath + "/images").reply(500, Json{{"message", "Too big"}});
    QVERIFY(awaitTask(env.ctrl()->pickAndUploadPlanImage(env.page)).finished);
    // The second hit proves that the picked file was really sent again, so the failure text comes
    // from the 500 and not from an empty pick.
    QCOMPARE(env.server.hits("POST", kPlanPath + "/images"), 2);
    QVERIFY2(env.toasts().contains("Failed to upload image"), qPrintable(env.toasts().join('|')));
    QVERIFY(!env.ctrl()->isImageUploading());
    FilePicker::setCurrent(nullptr);
  }

  // A reply without a plan is "Plan not found"; a failed read is "Failed to load plan details"
  // with the plan shown before kept behind it.
  void loadStates() {
    {
      // This environment ends with its block, before the next one is built. They share the message
      // sink, and a later destructor would disconnect the one still in use.
      PlanDetailsEnv env;
      // A 200 is not enough to count as success: without data.plan the page must end in its error
      // state.
      env.server.on("GET", kPlanPath).reply(200, Json{{"data", Json::object()}});
      env.open();
      QCOMPARE(env.ctrl()->error(), std::optional<QString>("Plan not found"));
      QCOMPARE(env.page->tab()->stateName(), QStringLiteral("error"));
    }
    PlanDetailsEnv env;
    env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
    env.open();
    QCOMPARE(env.page->tab()->stateName(), QStringLiteral("plan"));
    env.server.on("GET", kPlanPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(env.ctrl()->load()).finished);
    QCOMPARE(env.ctrl()->error(), std::optional<QString>("Failed to load plan details"));
    QVERIFY(env.ctrl()->plan());
    // The error takes precedence over the kept plan: plan() is still set, but the tab shows the
    // error.
    QCOMPARE(env.page->tab()->stateName(), QStringLiteral("error"));
  }

  // A cashier reads the same rows, "-" for a blank value, without editors or the status menu.
  void readOnlyForACashier() {
    PlanDetailsEnv env(QStringLiteral("Cashier"));
    env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson({{"items", Json::array()}})));
    env.open();
    PlanDetailsTab* tab = env.page->tab();
    QVERIFY(!tab->canEdit());
    QVERIFY(tab->findChildren<EditInPlaceDispatchField*>().isEmpty());
    QVERIFY(!env.page->statusMenu());
    auto* code = tab->findChild<LabeledDetailRow*>(QStringLiteral("plan_details_code_row"));
    QVERIFY(code);
    // The served code is an empty string, which the row shows as "-"; the absent session count
    // below reads "0" instead.
    QCOMPARE(code->value(), QStringLiteral("-"));
    QCOMPARE(tab->findChild<LabeledDetailRow*>(QStringLiteral("plan_details_sessions_row"))->value(), QStringLiteral("0"));
    QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("plan_details_benefit_count"))->text(),
             QStringLiteral("0 benefits included"));
    QVERIFY(tab->findChild<QLabel*>(QStringLiteral("plan_details_no_benefits")));
    // Editing is not granted by rank: super_admin is refused, while MANAGER passes whatever its
    // letter case.
    QVERIFY(!planDetailsCanEdit(QStringLiteral("super_admin")));
    QVERIFY(planDetailsCanEdit(QStringLiteral("MANAGER")));
  }

  // Back, a system back and the breadcrumb all hand the shown plan to the caller.
  void pageReturnsTheShownPlan() {
    PlanDetailsEnv env;
    // Installed before open(), so the page finds it when it navigates, and uninstalled again
    // before the environment goes.
    PlanDetailsNavigation navigation;
    env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
    env.open({1366, 768}, QStringLiteral("Route name"));
    // The loaded plan's name replaces the name given by the route.
    QCOMPARE(env.page->_title(), QStringLiteral("Gold Monthly"));
    QTest::keyClick(env.page, Qt::Key_Back);
    QCOMPARE(navigation.pops.size(), 1);
    // The server sends the id as the number 7, and the plan holds it as the string "7".
    QCOMPARE(navigation.pops.first().value<MembershipPlan>().id, QStringLiteral("7"));
    QCOMPARE(navigation.pops.first().value<MembershipPlan>().name, std::optional<QString>("Gold Monthly"));
    QVERIFY(env.page->tab()->imageBeside());
    QCOMPARE(planDetailsTitle(std::nullopt, std::nullopt), QStringLiteral("Plan Details"));
    // With no plan loaded the route name is used, trimmed; with neither, the fixed title above is
    // the fallback.
    QCOMPARE(planDetailsTitle(std::nullopt, QStringLiteral(" Gold ")), QStringLiteral("Gold"));
  }

  // Pictures of the panel (1366×768) and the page (390×844), light and dark.
  void screenshots() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // mkpath(".") creates the screenshots directory itself and also succeeds when it already
    // exists.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      // The service may start in either mode, so it is toggled only when it differs from the
      // wanted one.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      theme.attachToApplication();
      const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
      {
        PlanDetailsEnv env;
        env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
        env.open();
        // Gives the window time to settle, so the picture does not catch it halfway through a
        // change.
        QTest::qWait(300);
        QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("plan-details-page-390-%1.png").arg(suffix))));
      }
      // open() is not called here, so page stays null and ctrl() is unusable; the panel is shown
      // over the bare window and brings its own controller.
      PlanDetailsEnv env;
      env.server.on("GET", kPlanPath).reply(200, planDetailsReply(planDetailsJson()));
      env.window->resize(1366, 768);
      env.window->show();
      QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
      // Only the id and name are filled in, as a caller with a short record would have; the other
      // values come from the GET.
      MembershipPlan plan;
      plan.id = QStringLiteral("7");
      plan.name = QStringLiteral("Gold Monthly");
      // Run detached so that the test can go on and take its picture while the panel is open.
      runDetached(PlanDetailsSidebar::showForPlan(env.window.get(), plan), QStringLiteral("test panel"));
      QTRY_VERIFY(env.window->findChild<PlanDetailsSidebarBody*>());
      auto* body = env.window->findChild<PlanDetailsSidebarBody*>();
      QTRY_VERIFY(body->controller()->plan());
      QTest::qWait(400);
      QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("plan-details-sidebar-1366-%1.png").arg(suffix))));
      // The panel is dismissed and given 300 ms to close while its window and server still exist,
      // before the next pass builds new ones.
      AppRightSidebar::dismiss(body);
      QTest::qWait(300);
    }
    // The loop ends on dark and the theme applies to the whole application, so light is put back
    // at the end.
    ThemeService light;
    if (light.isDarkMode()) light.toggleTheme();
    light.attachToApplication();
  }
};

// The moc include must come after the class, because a class with Q_OBJECT declared in a .cpp file
// needs its generated code in the same translation unit.
TAVORO_TEST_MAIN(TstPlanDetails)
#include "tst_plan_details.moc"
