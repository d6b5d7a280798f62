// A service's Details tab over its real controller against the fake REST server (store 5,
// service 42 with variant 77).
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_details_tab.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/file_picker.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Store 5 and service 42 are the ones DtabEnv signs in and opens. The tests add "/variants/77" and
// "/images" to this for the service's variant and pictures.
const QByteArray kDtabPath = "/admin/5/services/42";

// Builds a full service and then lays `changes` over it. A null value removes the key, so
// {"variant_id", nullptr} gives a reply without a variant_id and not one holding a JSON null. Any
// other value replaces the key or adds it, as with thumbnail_url, which the base service lacks.
Json dtabService(const Json& changes = Json::object()) {
  Json service{{"id", 42},
               {"code", "SRV-042"},
               {"name", "Haircut"},
               {"status", "Active"},
               {"variant_id", 77},
               {"min_price", 150},
               {"max_price", 150},
               {"category", Json{{"id", 3}, {"name", "Hair"}}},
               {"tags", Json::array({"hair", " ", "men"})},
               {"description", "Classic cut"},
               {"show_in_counter", true},
               {"is_membership", false},
               {"created_at", "2026-03-01T08:05:00Z"},
               {"updated_at", "2026-03-02T09:10:00Z"}};
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    if (it.value().is_null()) service.erase(it.key());
    else service[it.key()] = it.value();
  }
  return service;
}

Json dtabReply(const Json& service) { return Json{{"data", Json{{"service", service}}}}; }

// A signed-in role on store 5, the fake server with the service, and a shown window whose
// widget is the controller's context, holding the tab.
struct DtabEnv {
  // Held by pointers so that the destructor can end the parts in an order of its own.
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Controller and tab are children of the window and die with it, so these are plain pointers
  // that are never deleted here.
  ServiceDetailsController* ctrl = nullptr;
  ServiceDetailsTab* tab = nullptr;
  QStringList messages;

  // The role is used only for the sign-in. Whether the tab shows editors is told to open()
  // separately, so a test has to pass the two in agreement.
  explicit DtabEnv(const QString& role = QStringLiteral("admin"), QStringList modules = {}) {
    // Stops the whole run, since every test would otherwise send its requests to some other
    // address than the fake server.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    // With no modules given nothing is applied, which is a different state from a store with an
    // empty list.
    if (!modules.isEmpty()) {
      AuthStoreOption option;
      option.effectiveModules = modules;
      auth->auth().applyModulesFromStoreOption(option, false);
    }
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // A default read that works for most tests. Registering the same route again takes over from
    // it, which is how tests change the reply before open() or between two reads.
    server->on("GET", kDtabPath).reply(200, dtabReply(dtabService()));
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    // Made after the sign-in and the store choice, on which its requests depend.
    ctrl = new ServiceDetailsController(QStringLiteral("42"), window.get());
  }
  ~DtabEnv() {
    // The sink captures this and fills `messages`, so it goes before anything else is taken down.
    UserMessages::connectSink({});
    window.reset();
    // Objects given to deleteLater() would otherwise live on until the next event loop, past the
    // sign-in and the server that are released next. This deletes them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auth.reset();
    server.reset();
  }

  // Builds the tab, shows the window and starts the first load (waited for unless `wait` is off).
  ServiceDetailsTab* open(bool editor = true, bool wide = true, QSize size = {1366, 768}, bool wait = true) {
    // Sized before the tab is built and shown, so the first layout already happens at the size
    // under test.
    window->resize(size);
    // `wide` chooses the form here and is not worked out from the window size; a phone test passes
    // false together with a narrow size.
    tab = new ServiceDetailsTab(ctrl, editor, wide, window.get());
    window->layout()->addWidget(tab);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
    // Started only once the window is up and left to run detached, so with `wait` off a test can
    // look at the tab while the first load is still going.
    runDetached(ctrl->init(QPointer<QObject>(window.get())), QStringLiteral("test load"));
    if (wait) settle();
    return tab;
  }
  void settle() {
    // The skeleton is checked as well as the two flags, because before the load begins both flags
    // can be false with nothing shown yet. When the wait runs out the test simply goes on and its
    // own checks decide.
    QTest::qWaitFor([&] { return !ctrl->isLoadingDetails() && !ctrl->isSaving() && tab->stateName() != "skeleton"; });
    QTest::qWait(20);
  }
  // Everything but a GET counts as a write, except the category search, which is a POST that only
  // reads. Another POST of that kind, such as "/images/search", would be counted, so the picture
  // test counts hits on its route instead.
  QList<RecordedRequest> writes() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method != "GET" && !r.path.endsWith("/categories/search")) found << r;
    return found;
  }
  // Null when the tab has no such widget; tests use that to show that an editor, the switch or the
  // spinner was not built. Hidden widgets are found too.
  template <typename T>
  T* find(const char* name) const {
    return tab->findChild<T*>(QString::fromLatin1(name));
  }
};

// Opens the desktop text editor of `field` and types `text`; the popover, or null.
EditInPlaceInputPopover* dtabType(EditInPlaceDialogField* field, const QString& text) {
  // Null for a field that is missing or has no desktop editor; the callers check the result, so
  // such a case fails there and not on a null pointer.
  if (!field || !field->desktopField()) return nullptr;
  DesktopEditInPlaceDialogField* desktop = field->desktopField();
  desktop->openPopover();
  // The popover may come up only after openPopover() has returned.
  if (!QTest::qWaitFor([&] { return desktop->inputPopover() != nullptr; })) return nullptr;
  // Replaces the text the editor opened with, so an empty `text` clears the field. Nothing is
  // saved until the caller submits.
  desktop->inputPopover()->input()->setText(text);
  return desktop->inputPopover();
}

// Hands out `path` (none when empty) and counts the picks.
class DtabPicker : public FilePicker {
 public:
  QString path;
  int picks = 0;
  // Counts the call before looking at the path, so a pick that ends with no file is still counted.
  // An empty path acts like a user who closes the file dialog.
  QCoro::Task<std::optional<QString>> openImageFile() override {
    ++picks;
    const QString chosen = path;
    if (chosen.isEmpty()) co_return std::nullopt;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

// Parses the body and dumps it again, so spacing in what was sent does not matter; types do, as
// "9" and 9 dump differently.
QString dtabBody(const RecordedRequest& request) { return QString::fromStdString(request.json().dump()); }

}  // namespace

class TstServiceDetailsTab : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Each edit through its real editor sends one PATCH with its one key, then reads the service.
  void editsSendOneKey_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("body");
    // The blanks around the typed code are trimmed before it is sent.
    QTest::newRow("code") << "service_field_code" << " SRV-9 " << kDtabPath << R"({"code":"SRV-9"})";
    QTest::newRow("name") << "service_field_name" << "Fade" << kDtabPath << R"({"name":"Fade"})";
    // Split at the commas, trimmed, and empty parts dropped: " a ", "", " b " and "c" leave three
    // tags.
    QTest::newRow("tags split") << "service_field_tags" << " a ,, b ,c" << kDtabPath << R"({"tags":["a","b","c"]})";
    // Clearing the tags sends an empty list, not a body without the key, so the server is told to
    // remove them.
    QTest::newRow("tags cleared") << "service_field_tags" << "" << kDtabPath << R"({"tags":[]})";
    QTest::newRow("description") << "service_field_description" << "Wash and cut" << kDtabPath
                                 << R"({"description":"Wash and cut"})";
    // A blank description is a valid edit and goes out as an empty string, unlike a blank code,
    // name or price, which validatorsRefuse() expects to be turned down.
    QTest::newRow("description blank") << "service_field_description" << "  " << kDtabPath << R"({"description":""})";
    // The price belongs to the variant, so this edit goes to the variant's own path and not to the
    // service's.
    QTest::newRow("price") << "service_field_price" << "12.5" << kDtabPath + "/variants/77" << R"({"price":12.5})";
    QTest::newRow("price as typed") << "service_field_price" << "9.999" << kDtabPath + "/variants/77"
                                    << R"({"price":9.999})";
    // Typing only searches; what gets sent is the id of the picked entry, as a number although the
    // reply below gives it as the text "9".
    QTest::newRow("category") << "service_field_category" << "Spa" << kDtabPath << R"({"category_id":9})";
  }
  void editsSendOneKey() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, path);
    QFETCH(QString, body);
    DtabEnv env;
    env.server->on("PATCH", kDtabPath).reply(200, dtabReply(dtabService()));
    env.server->on("PATCH", kDtabPath + "/variants/77").reply(200, Json{{"data", Json::object()}});
    // One id is a number and the other a text, so both forms have to be read from the reply.
    env.server->on("POST", "/admin/5/services/categories/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 3}, {"name", "Hair"}},
                                                              Json{{"id", "9"}, {"name", "Spa"}}})},
                                       {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    env.open();
    if (field == QLatin1String("service_field_category")) {
      auto* picker = env.tab->categoryField();
      QVERIFY(picker && picker->desktopField());
      picker->desktopField()->openPopover();
      QTRY_VERIFY(picker->desktopField()->dropdown());
      auto* dropdown = picker->desktopField()->dropdown();
      QTest::keyClicks(dropdown->searchBox(), text);
      // The search went through the controller with the typed text; the current one is marked.
      const auto searched = [&] {
        // Typing can set off several searches, for "S" and "Sp" perhaps, so any one with the full
        // text is enough.
        for (const RecordedRequest& r : env.server->requests())
          if (r.path.endsWith("/categories/search") && r.json()["keyword"] == text.toStdString()) return true;
        return false;
      };
      QTRY_VERIFY(searched());
      // The fake server does not filter: both categories come back for "Spa", which keeps the
      // current one, "Hair", in the list for the next check.
      QTRY_COMPARE(dropdown->items().size(), 2);
      QVERIFY(editInPlaceItemMatches(picker->params().selected, dropdown->items().at(0)));
      QCOMPARE(picker->params().selected->name, std::optional<QString>("Hair"));
      // Index 1 is "Spa" with id 9, the value the expected body holds.
      dropdown->pick(1);
    } else {
      EditInPlaceInputPopover* popover = dtabType(env.tab->findChild<EditInPlaceDialogField*>(field), text);
      QVERIFY(popover);
      popover->submit();
    }
    QTRY_COMPARE(env.writes().size(), 1);
    const RecordedRequest write = env.writes().first();
    QCOMPARE(write.method, QByteArray("PATCH"));
    QCOMPARE(write.path, path);
    QCOMPARE(dtabBody(write), body);
    // The fresh read follows the write.
    QTRY_VERIFY(!env.ctrl->isSaving());
    const QList<RecordedRequest> all = env.server->requests();
    QCOMPARE(all.last().method, QByteArray("GET"));
    QCOMPARE(all.last().path, kDtabPath);
  }

  // A refused text is shown in the open editor and nothing is sent.
  void validatorsRefuse_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("blank code") << "service_field_code" << "   " << "Code is required";
    QTest::newRow("blank name") << "service_field_name" << "" << "Name is required";
    QTest::newRow("blank price") << "service_field_price" << " " << "Price is required";
    QTest::newRow("letters") << "service_field_price" << "abc" << "Enter a valid price";
    // "-5" is a number and fails only on its range, hence another message than for letters.
    QTest::newRow("negative") << "service_field_price" << "-5" << "Price must be zero or greater";
  }
  void validatorsRefuse() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    DtabEnv env;
    // The writes would succeed if they were sent, so an edit that gets past its check shows up in
    // the count.
    env.server->on("PATCH", kDtabPath).reply(200, dtabReply(dtabService()));
    env.server->on("PATCH", kDtabPath + "/variants/77").reply(200, Json{{"data", Json::object()}});
    env.open();
    auto* editor = env.tab->findChild<EditInPlaceDialogField*>(field);
    EditInPlaceInputPopover* popover = dtabType(editor, text);
    QVERIFY(popover);
    popover->submit();
    QTRY_COMPARE(popover->input()->errorText(), error);
    // Gives a stray write time to arrive before the record is checked for being empty.
    QTest::qWait(50);
    QVERIFY(env.writes().isEmpty());
    // The editor has to stay open so that the user can correct the text.
    QVERIFY(editor->desktopField()->inputPopover());
  }

  // While one edit saves every field and the switch are off; a failed save leaves its editor open
  // with the typed text, and the fields come back.
  void savingStateAndFailedSave() {
    DtabEnv env;
    // The delay leaves time to look at every field and to try a second change while the first is
    // still under way.
    env.server->on("PATCH", kDtabPath).reply(422, Json{{"message", "Code taken"}}).delay(std::chrono::milliseconds(400));
    env.open();
    EditInPlaceInputPopover* popover = dtabType(env.tab->codeField(), QStringLiteral("SRV-1"));
    QVERIFY(popover);
    // Taken after the first load and before the save, so the last check can show that a failed
    // save does not read the service again.
    const int gets = env.server->hits("GET", kDtabPath);
    popover->submit();
    QTRY_VERIFY(env.ctrl->isSaving());
    const QList<EditInPlaceDialogField*> texts = {env.tab->codeField(), env.tab->nameField(), env.tab->priceField(),
                                                  env.tab->tagsField(), env.tab->descriptionField()};
    for (EditInPlaceDialogField* f : texts) QVERIFY2(!f->params().enabled, qPrintable(f->objectName()));
    QVERIFY(!env.tab->categoryField()->params().enabled);
    QVERIFY(!env.tab->showInCounterTile()->switchControl()->isInteractive());
    // A change arriving now is refused, not sent.
    auto refused = awaitTask(env.ctrl->patchField(Json{{"name", "Other"}}));
    QVERIFY(refused.finished && refused.error);

    QTRY_VERIFY(!env.ctrl->isSaving());
    QTest::qWait(50);
    QVERIFY(env.tab->codeField()->desktopField()->inputPopover());
    // The typed text is kept, not set back to the saved "SRV-042".
    QCOMPARE(env.tab->codeField()->desktopField()->inputPopover()->text(), QStringLiteral("SRV-1"));
    for (EditInPlaceDialogField* f : texts) QVERIFY2(f->params().enabled, qPrintable(f->objectName()));
    QVERIFY(env.tab->showInCounterTile()->switchControl()->isInteractive());
    QCOMPARE(env.writes().size(), 1);
    QCOMPARE(env.server->hits("GET", kDtabPath), gets);
  }

  // The price field opens only with a variant to price.
  void priceNeedsVariant() {
    DtabEnv env;
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService({{"variant_id", nullptr}})));
    env.open();
    // The price shown comes from the service's own price range, so it is still there without a
    // variant; only editing it is off.
    QCOMPARE(env.tab->priceField()->params().value, QStringLiteral("150.00"));
    QVERIFY(!env.tab->priceField()->params().enabled);
    QVERIFY(env.tab->nameField()->params().enabled);
  }

  // The switch moves at once and sends its flag; a refused change moves it back.
  void counterSwitch() {
    DtabEnv env;
    env.server->on("PATCH", kDtabPath).reply(200, dtabReply(dtabService())).delay(std::chrono::milliseconds(300));
    env.open();
    // Set after the first load, so only the read that follows the write reports false. The switch
    // then has to stay off on the server's word and not just on the click.
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService({{"show_in_counter", false}})));
    AppSwitch* toggle = env.find<AppSwitch>("service_show_in_counter");
    QVERIFY(toggle && toggle->value());
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The write is still delayed here, so an off switch together with isSaving() shows that it
    // moved before any answer.
    QTRY_VERIFY(!env.tab->showInCounterTile()->value());
    QVERIFY(env.ctrl->isSaving());
    QTRY_COMPARE(env.writes().size(), 1);
    QCOMPARE(dtabBody(env.writes().first()), QStringLiteral(R"({"show_in_counter":false})"));
    env.settle();
    QVERIFY(!env.tab->showInCounterTile()->value());

    // The switch starts this round off: the click turns it on, and the refused write must bring it
    // back to off. The delay makes the short on state visible to the test.
    env.server->on("PATCH", kDtabPath).reply(500, Json{{"message", "Down"}}).delay(std::chrono::milliseconds(200));
    QTest::mouseClick(env.find<AppSwitch>("service_show_in_counter"), Qt::LeftButton);
    QTRY_VERIFY(env.tab->showInCounterTile()->value());
    QTRY_VERIFY(!env.ctrl->isSaving());
    QTRY_VERIFY(!env.tab->showInCounterTile()->value());
    // A refused change was still sent, so it counts as the second write.
    QCOMPARE(env.writes().size(), 2);
  }

  // Readers (a super admin too) get rows with their fallbacks, no editors and no switch.
  void readersSeeRows_data() {
    QTest::addColumn<QString>("role");
    QTest::newRow("cashier") << "cashier";
    QTest::newRow("super admin") << "super admin";
  }
  void readersSeeRows() {
    QFETCH(QString, role);
    // A super admin is a reader here, however high the role sounds, and a manager's role is
    // accepted with a capital letter too.
    QVERIFY(!service_rules::canManageServices(role));
    QVERIFY(service_rules::canManageServices(QStringLiteral("Manager")));
    DtabEnv env(role);
    // Each change aims at one fallback: a missing code and category, tags that are all blank, a
    // description of blanks, and two different prices, which give a range where equal ones give a
    // single price.
    env.server->on("GET", kDtabPath)
        .reply(200, dtabReply(dtabService({{"code", nullptr}, {"category", nullptr}, {"tags", Json::array({" "})},
                                           {"description", "  "}, {"min_price", 100}, {"max_price", 150}})));
    env.open(service_rules::canManageServices(role));
    QCOMPARE(env.tab->stateName(), QStringLiteral("service"));
    QVERIFY(env.tab->findChildren<EditInPlaceDispatchField*>().isEmpty());
    QVERIFY(!env.find<AppSwitch>("service_show_in_counter"));
    QVERIFY(!env.find<QWidget>("service_image_camera"));
    // The created time 08:05 UTC is expected as 04:05 PM, so the row shows it eight hours ahead of
    // UTC.
    const QList<std::pair<const char*, QString>> rows{{"service_row_code", "-"},
                                                      {"service_row_name", "Haircut"},
                                                      {"service_row_category", "-"},
                                                      {"service_row_price", "₱100.00 - 150.00"},
                                                      {"service_row_tags", "-"},
                                                      {"service_row_description", "No description provided."},
                                                      {"service_row_created", "Mar 1, 2026, 04:05 PM"}};
    for (const auto& [name, value] : rows) {
      auto* row = env.find<LabeledDetailRow>(name);
      QVERIFY2(row, name);
      QCOMPARE(row->value(), value);
    }
  }

  // The pill: the exact label (Draft for anything else) and its tone.
  void statusPill_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("tone");
    QTest::newRow("active") << "Active" << "Active" << int(StatusTone::success);
    // The match is exact, case included, so "active" falls back to Draft just as an unknown status
    // does.
    QTest::newRow("lower case") << "active" << "Draft" << int(StatusTone::neutral);
    QTest::newRow("unknown") << "Pending" << "Draft" << int(StatusTone::neutral);
    QTest::newRow("archived") << "Archived" << "Archived" << int(StatusTone::neutral);
    QTest::newRow("discontinued") << "Discontinued" << "Discontinued" << int(StatusTone::danger);
    QTest::newRow("coming soon") << "Coming Soon" << "Coming Soon" << int(StatusTone::info);
  }
  void statusPill() {
    QFETCH(QString, status);
    QFETCH(QString, label);
    QFETCH(int, tone);
    DtabEnv env;
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService({{"status", status.toStdString()}})));
    // Opened for a reader; the pill is expected there without any editors.
    env.open(false);
    auto* pill = env.find<StatusPill>("service_status_chip");
    QVERIFY(pill);
    QCOMPARE(pill->label(), label);
    QCOMPARE(int(pill->tone()), tone);
  }

  // "Membership" only with the store module "membership_plans" or "subscriptions".
  void membershipRow_data() {
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("shown");
    QTest::newRow("services only") << QStringList{"services"} << false;
    QTest::newRow("membership plans") << QStringList{"services", "membership_plans"} << true;
    QTest::newRow("subscriptions") << QStringList{"subscriptions"} << true;
  }
  void membershipRow() {
    QFETCH(QStringList, modules);
    QFETCH(bool, shown);
    DtabEnv env(QStringLiteral("admin"), modules);
    // The service is a membership in each row, so the store's modules alone decide whether the row
    // is there.
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService({{"is_membership", true}})));
    env.open();
    auto* row = env.find<LabeledDetailRow>("service_row_membership");
    QCOMPARE(row != nullptr, shown);
    if (row) QCOMPARE(row->value(), QStringLiteral("Yes"));
  }

  // The skeleton shows only while the first load runs; a forced reload keeps the service shown.
  // A failed read gives the error block, whose Retry reads again.
  void loadStates() {
    DtabEnv env;
    // The delay holds the first load open long enough to catch the skeleton.
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService())).delay(std::chrono::milliseconds(300));
    env.open(true, true, {1366, 768}, false);
    QTRY_COMPARE(env.tab->stateName(), QStringLiteral("skeleton"));
    // The skeleton is made of sample texts, so its labels tell it apart from the loaded service.
    QStringList sample;
    for (QLabel* label : env.tab->findChildren<QLabel*>()) sample << label->text();
    QVERIFY2(sample.contains("SRV-000") && sample.contains("Loading service"), qPrintable(sample.join('|')));
    // The field accessors give null until a service is shown; nothing may use them during the
    // skeleton.
    QVERIFY(!env.tab->codeField());
    env.settle();
    QCOMPARE(env.tab->stateName(), QStringLiteral("service"));
    // Kept to be compared after the reload: the same pointer means that the editors were not
    // rebuilt, so one that is open would not be lost.
    EditInPlaceDialogField* code = env.tab->codeField();

    runDetached(env.ctrl->loadDetails(true), QStringLiteral("test reload"));
    // The loading has to be seen to start, or the state check below could pass before the reload
    // had begun.
    QTRY_VERIFY(env.ctrl->isLoadingDetails());
    QCOMPARE(env.tab->stateName(), QStringLiteral("service"));
    env.settle();
    QCOMPARE(env.tab->codeField(), code);  // the same editors, updated in place

    env.server->on("GET", kDtabPath).reply(500, Json{{"message", "Down"}});
    // The refresh ends normally although its read fails; the failure shows as the tab's state.
    QVERIFY(awaitTask(env.ctrl->refreshTab(ServiceDetailsController::detailsTab)).finished);
    QTRY_COMPARE(env.tab->stateName(), QStringLiteral("error"));
    QStringList texts;
    for (QLabel* label : env.tab->findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains("Failed to load service details"));
    // A new name, so the last check can tell that the tab shows the retried read and not the
    // service it had before.
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService({{"name", "Back"}})));
    auto* retry = env.tab->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    const int gets = env.server->hits("GET", kDtabPath);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(env.server->hits("GET", kDtabPath), gets + 1);
    env.settle();
    QCOMPARE(env.tab->stateName(), QStringLiteral("service"));
    QCOMPARE(env.tab->nameField()->params().value, QStringLiteral("Back"));
  }

  // From 820 px of content the picture card stands beside the cards, below it above them; the
  // phone form has none.
  void pictureCardPlacement() {
    DtabEnv env;
    env.open(true, true, {1000, 768});
    QVERIFY(env.tab->imageCard());
    // What the tab is wider than its scrolled content, such as a scroll bar. Adding it to the
    // window width gives the content an exact width: with 10 px of it, a window of 830 leaves 820.
    const int chrome = env.tab->width() - env.tab->scrollArea()->viewport()->width();
    env.window->resize(820 + chrome, 768);
    QTRY_COMPARE(env.tab->scrollArea()->viewport()->width(), 820);
    QTRY_VERIFY(env.tab->imageBeside());
    // The card's edge and the cards' left side are measured in the same parent, as their own
    // coordinates cannot be compared.
    QTRY_VERIFY(env.tab->imageCard()->geometry().right() < env.find<QWidget>("service_details_basic")->mapTo(
                                                                env.tab->imageCard()->parentWidget(), QPoint(0, 0)).x());
    // One pixel less than the limit, so the two sizes together pin the limit at exactly 820.
    env.window->resize(819 + chrome, 768);
    QTRY_COMPARE(env.tab->scrollArea()->viewport()->width(), 819);
    QTRY_VERIFY(!env.tab->imageBeside());

    DtabEnv narrow;
    narrow.open(true, false, {390, 844});
    QVERIFY(!narrow.tab->imageCard());
    QVERIFY(narrow.tab->codeField());
  }

  // The hint under the picture by user kind and picture; the camera only for editors.
  void pictureHints_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("hint");
    QTest::newRow("editor, picture") << true << true << "Tap image to view, or camera to change";
    QTest::newRow("editor, none") << true << false << "Tap to upload a service image";
    QTest::newRow("reader, picture") << false << true << "Tap image to view";
    QTest::newRow("reader, none") << false << false << "No image uploaded yet";
  }
  void pictureHints() {
    QFETCH(bool, editor);
    QFETCH(bool, picture);
    QFETCH(QString, hint);
    DtabEnv env;
    // The address lies on the fake server, so showing the picture asks nothing of an outside host.
    const std::string url = env.server->origin().toStdString() + "/pictures/42.png";
    env.server->on("GET", kDtabPath)
        .reply(200, dtabReply(dtabService(picture ? Json{{"thumbnail_url", url}} : Json::object())));
    env.open(editor);
    QVERIFY(env.tab->imageHint());
    QCOMPARE(env.tab->imageHint()->text(), hint);
    QCOMPARE(env.tab->cameraButton() != nullptr, editor);
    QCOMPARE(env.find<QLabel>("service_image_name")->text(), QStringLiteral("Haircut"));
    QCOMPARE(env.find<QLabel>("service_image_code")->text(), QStringLiteral("SRV-042"));
    if (editor) {
      QWidget* camera = env.tab->cameraButton();
      // Takes the camera's bottom right corner into the square's coordinates; what is left to the
      // square's side must be 12 px both across and down.
      const QPoint end = camera->mapTo(env.find<QWidget>("service_image_square"), QPoint(camera->width(), camera->height()));
      QCOMPARE(ServiceDetailsTab::imageSide - end.x(), 12);
      QCOMPARE(ServiceDetailsTab::imageSide - end.y(), 12);
    }
  }

  // A tap on a missing picture uploads for an editor and does nothing for a reader; while the
  // upload runs the square shows the tinted spinner without the camera, then the new picture.
  void pictureTapAndUpload() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cut.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Not a real picture: the upload's reply is fixed, so the content of the file plays no part.
    out.write("PNGDATA");
    out.close();
    DtabPicker picker;
    FilePicker::setCurrent(&picker);
    {
      // In its own block, so this environment has given back the shared sink and API base before
      // the next one takes them.
      DtabEnv reader(QStringLiteral("cashier"));
      reader.open(false);
      QTest::mouseClick(reader.find<QWidget>("service_image"), Qt::LeftButton);
      QTest::qWait(50);
      QCOMPARE(picker.picks, 0);
    }
    DtabEnv env;
    const std::string url = env.server->origin().toStdString() + "/pictures/new.png";
    // The delay keeps the upload running while the spinner and the missing camera are checked.
    env.server->on("POST", kDtabPath + "/images")
        .reply(200, Json{{"data", Json{{"image", Json{{"id", 5}, {"url", url}, {"is_thumbnail", true}}}}}})
        .delay(std::chrono::milliseconds(300));
    env.server->on("POST", kDtabPath + "/images/search")
        .reply(200, Json{{"data", Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 200},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    env.open();
    // Until now the picker had no path; from here a tap gets the file.
    picker.path = file;
    QTest::mouseClick(env.find<QWidget>("service_image"), Qt::LeftButton);
    QTRY_VERIFY(env.find<QWidget>("service_image_uploading"));
    QCOMPARE(picker.picks, 1);
    QVERIFY(!env.tab->cameraButton());
    // Set while the upload is still running, so the read that comes after it already carries the
    // new thumbnail.
    env.server->on("GET", kDtabPath).reply(200, dtabReply(dtabService({{"thumbnail_url", url}})));
    QTRY_VERIFY(!env.ctrl->isUploadingImage());
    QTRY_COMPARE(env.tab->imageHint()->text(), QStringLiteral("Tap image to view, or camera to change"));
    QVERIFY(!env.find<QWidget>("service_image_uploading"));
    QVERIFY(env.tab->cameraButton());
    QCOMPARE(env.server->hits("POST", kDtabPath + "/images"), 1);
    // The picker is a local object, so the shared pointer to it is cleared before it goes out of
    // scope.
    FilePicker::setCurrent(nullptr);
  }

  // Pictures of the wide form (1366×768) and the phone form (390×844), light and dark.
  void screenshots() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      // toggleTheme() flips whatever is set, so the current mode is compared first instead of
      // being assumed.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      theme.attachToApplication();
      const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
      {
        DtabEnv env(QStringLiteral("admin"), {"services", "membership_plans"});
        env.open(true, true, {1366, 768});
        QTest::qWait(200);
        QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("service-details-tab-1366-%1.png").arg(suffix))));
      }
      for (const bool editor : {true, false}) {
        // The role matches the editor flag passed to open(), so each picture shows a state that a
        // real user of that role would get.
        DtabEnv env(editor ? QStringLiteral("manager") : QStringLiteral("cashier"));
        env.open(editor, false, {390, 844});
        QTest::qWait(200);
        const QString name = QStringLiteral("service-details-tab-390-%1-%2.png").arg(editor ? "editor" : "reader", suffix);
        QVERIFY(env.window->grab().save(shots.filePath(name)));
      }
    }
    // The last pass ended in dark; this puts the light theme back on the application.
    ThemeService light;
    if (light.isDarkMode()) light.toggleTheme();
    light.attachToApplication();
  }
};

TAVORO_TEST_MAIN(TstServiceDetailsTab)
#include "tst_service_details_tab.moc"
