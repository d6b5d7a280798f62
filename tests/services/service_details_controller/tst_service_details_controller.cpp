// `ServiceDetailsController` for service 41 of store 5 against the fake server, signed in as a
// store admin: what each operation sends and in which order, what it shows meanwhile and after,
// and which toasts it leaves.
#include "screens/admin/services/service_details/service_details_controller.h"

#include "app/helpers/file_picker.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The same path carries different operations by method, so every stub and hit count names both:
// GET on the service path is a details read, PATCH an edit. The image list is read with a POST
// too, on its own search path, while a POST to the images path is an upload. The variant and
// status routes are built by appending to the service path.
const QByteArray kSdcService = "/admin/5/services/41";
const QByteArray kSdcImages = "/admin/5/services/41/images/search";
const QByteArray kSdcUpload = "/admin/5/services/41/images";

// Keys in `changes` replace or add to the base service, so `{"name":"Fresh"}` gives service 41
// with only its name different. It cannot take a key away; a test that needs one missing erases it
// from the result.
Json sdcService(const Json& changes = Json::object()) {
  Json service{{"id", 41}, {"name", "Haircut"}, {"variant_id", 9}, {"status", "Draft"}, {"show_in_counter", true}};
  for (auto it = changes.begin(); it != changes.end(); ++it) service[it.key()] = it.value();
  return service;
}
// The service has to sit under `data.product`. An answer with `data` but no `product` is what the
// "no service in the answer" rows send.
Json sdcReply(const Json& service) { return Json{{"data", Json{{"product", service}}}}; }
Json sdcImagesReply(const Json& rows) { return onePageReply(rows, 200); }

// Stands in for the file dialog as long as it lives: the constructor makes it the current picker
// and the destructor takes it out again. A test must therefore keep it in scope across each pick.
class SdcPicker : public FilePicker {
 public:
  QString path;
  SdcPicker() { FilePicker::setCurrent(this); }
  ~SdcPicker() override { FilePicker::setCurrent(nullptr); }
  QCoro::Task<std::optional<QString>> openImageFile() override {
    // The path is read at each pick, so one picker can first act as a cancelled dialog (empty
    // path, no value) and then as a chosen file.
    const QString chosen = path;
    if (chosen.isEmpty()) co_return std::nullopt;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

QString sdcThrown(const TaskOutcome<void>& outcome) { return thrownMessage(outcome.error); }

}  // namespace

// Most tests follow one pattern: let the controller load with the default stubs, stub the answer
// under test, clear the recorded requests so only the operation's own traffic counts, run it, then
// check requests, state and toasts.
class TstServiceDetailsController : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row, so no row sees another's state.
  // The server comes first because the API base is taken from it, and the messages are cleared
  // after signing in so that only later ones are left. The controller is built but not loaded,
  // which lets a test change the stubs before the first read.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    _messages.clear();
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _messages << text; });
    _context = std::make_unique<QObject>();
    _controller = std::make_unique<ServiceDetailsController>(QStringLiteral("41"));
    // Default answers for the two reads. Tests register the same method and path again to change
    // what comes next.
    _server->on("GET", kSdcService).reply(200, sdcReply(sdcService()));
    _server->on("POST", kSdcImages).reply(200, sdcImagesReply(Json::array({Json{{"id", 1}, {"url", "/i/1.png"}}})));
  }
  // The sink is replaced first because its lambda writes to this object's `_messages`. The objects
  // then go in reverse order of creation, the controller before the context, the sign-in and the
  // server it was used with.
  void cleanup() {
    UserMessages::connectSink({});
    _controller.reset();
    _context.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // The details load once at init; each tab loads on its first visit only; refresh reads again.
  void eachTabLoadsOnce() {
    QVERIFY(awaitTask(_controller->init(_context.get())).finished);
    QCOMPARE(_server->hits("GET", kSdcService), 1);
    QCOMPARE(_controller->service()->name, std::optional<QString>(QStringLiteral("Haircut")));
    QCOMPARE(_controller->loadedTabs(), (QSet<int>{ServiceDetailsController::detailsTab}));
    // The details were already loaded by init, so this visit must send nothing. Of the two image
    // visits only the first may send, which leaves both counts at 1.
    awaitTask(_controller->loadTab(ServiceDetailsController::detailsTab));
    awaitTask(_controller->loadTab(ServiceDetailsController::imagesTab));
    awaitTask(_controller->loadTab(ServiceDetailsController::imagesTab));
    QCOMPARE(_server->hits("GET", kSdcService), 1);
    QCOMPARE(_server->hits("POST", kSdcImages), 1);
    // The body is compared byte for byte, so the order of the keys counts as well as their values.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"page":1,"limit":200,"sort_by":"id","order_by":"ASC"})"));
    QCOMPARE(_controller->images().size(), 1);
    awaitTask(_controller->refreshTab(ServiceDetailsController::detailsTab));
    awaitTask(_controller->refreshTab(ServiceDetailsController::imagesTab));
    QCOMPARE(_server->hits("GET", kSdcService), 2);
    QCOMPARE(_server->hits("POST", kSdcImages), 2);
  }

  // The three error texts. A failed load is not repeated by visiting the tab again, only by a
  // refresh; a failed details read keeps the service shown before.
  void loadErrors_data() {
    // `tab` holds the raw tab number: 0 for the details, 1 for the images. The test picks route,
    // call and error getter from it.
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("details refused") << 0 << 500 << QByteArray(R"({"message":"Down"})") << ServiceDetailsController::kDetailsFailed;
    // A 200 status is not enough: `data` carries an id here but no `product`, so the read ends in
    // the not-found text.
    QTest::newRow("no service in the answer") << 0 << 200 << QByteArray(R"({"data":{"id":41}})") << ServiceDetailsController::kNotFound;
    QTest::newRow("images refused") << 1 << 500 << QByteArray(R"({"message":"Down"})") << ServiceDetailsController::kImagesFailed;
  }
  void loadErrors() {
    QFETCH(int, tab);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    awaitTask(_controller->init(_context.get()));
    QVERIFY(_controller->service());
    const QByteArray method = tab == 0 ? "GET" : "POST";
    const QByteArray path = tab == 0 ? kSdcService : kSdcImages;
    _server->on(method, path).reply(status, Json::parse(reply.toStdString()));
    // Init has already loaded the details, so only a refresh can make them fail here. The images
    // have not been visited yet, so their first visit is what fails.
    if (tab == 0) awaitTask(_controller->refreshTab(tab));
    else awaitTask(_controller->loadTab(tab));
    const std::optional<QString> shown = tab == 0 ? _controller->detailsError() : _controller->imagesError();
    QCOMPARE(shown.value_or(QString()), error);
    // The count includes init's read. For the details it is 2 (init and the failed refresh), stays
    // 2 after the visit below and becomes 3 with the last refresh; for the images it goes 1, 1, 2.
    const int hits = _server->hits(method, path);
    awaitTask(_controller->loadTab(tab));
    QCOMPARE(_server->hits(method, path), hits);
    if (status == 500 && tab == 0) QVERIFY(_controller->service());  // kept behind the error
    _server->on(method, path).reply(200, tab == 0 ? sdcReply(sdcService()) : sdcImagesReply(Json::array()));
    awaitTask(_controller->refreshTab(tab));
    QCOMPARE(_server->hits(method, path), hits + 1);
    // A good read clears the error, and an empty image list counts as good.
    QVERIFY(!(tab == 0 ? _controller->detailsError() : _controller->imagesError()));
  }

  // Every in-place details edit is one PATCH of one key, then a forced read of the service.
  void detailsEdits_data() {
    // `edit` picks the controller call. `body` is the exact PATCH expected and, for the plain
    // fields, also the input handed to `patchField`.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("code") << "code" << QByteArray(R"({"code":"SV-9"})");
    QTest::newRow("name") << "name" << QByteArray(R"({"name":"Beard trim"})");
    QTest::newRow("category") << "category" << QByteArray(R"({"category_id":12})");
    QTest::newRow("tags") << "tags" << QByteArray(R"({"tags":["hair","beard"]})");
    QTest::newRow("no tags") << "no tags" << QByteArray(R"({"tags":[]})");
    QTest::newRow("description") << "description" << QByteArray(R"({"description":"Wash and cut"})");
    QTest::newRow("counter") << "counter" << QByteArray(R"({"show_in_counter":false})");
  }
  void detailsEdits() {
    QFETCH(QString, edit);
    QFETCH(QByteArray, body);
    awaitTask(_controller->init(_context.get()));
    _server->on("PATCH", kSdcService).reply(200, sdcReply(sdcService()));
    // The PATCH answer still says "Haircut" and only this read says "Fresh", so the name checked
    // at the end must come from the read and not from the PATCH answer.
    _server->on("GET", kSdcService).reply(200, sdcReply(sdcService(Json{{"name", "Fresh"}})));
    // Drops init's GET, so that `sent[0]` is the PATCH.
    _server->clearRequests();
    TaskOutcome<void> done;
    if (edit == QStringLiteral("category")) {
      // The option's id comes as the string "12", but the PATCH must carry the number 12.
      ServiceCategoryOption option = ServiceCategoryOption::fromJson(Json{{"id", "12"}, {"name", "Hair"}});
      done = awaitTask(_controller->patchCategory(option));
    } else if (edit == QStringLiteral("tags")) {
      // Split at the commas this is " hair", " ", "beard " and an empty piece. The expected body
      // holds only "hair" and "beard": pieces are trimmed and blank ones dropped.
      done = awaitTask(_controller->patchTags(QStringLiteral(" hair, ,beard ,")));
    } else if (edit == QStringLiteral("no tags")) {
      // Nothing but blanks must still send an empty list, which clears the tags, and not skip the
      // request.
      done = awaitTask(_controller->patchTags(QStringLiteral(" , ")));
    } else if (edit == QStringLiteral("counter")) {
      done = awaitTask(_controller->setShowInCounter(false));
    } else {
      const Json changes = Json::parse(body.toStdString());
      done = awaitTask(_controller->patchField(changes));
    }
    QVERIFY(done.finished && !done.error);
    const QList<RecordedRequest> sent = _server->requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].method, QByteArray("PATCH"));
    QCOMPARE(sent[0].path, kSdcService);
    QCOMPARE(sent[0].body, body);
    QCOMPARE(sent[1].method, QByteArray("GET"));
    QCOMPARE(_controller->service()->name, std::optional<QString>(QStringLiteral("Fresh")));
    QVERIFY(!_controller->isSaving());
  }

  // The price goes to the service's variant as typed (never taken to cents), then the service is
  // read again.
  void priceGoesToTheVariant() {
    awaitTask(_controller->init(_context.get()));
    // The 9 is the `variant_id` of the base service. The answer holds no service, so the new state
    // can only come from the read that follows.
    _server->on("PATCH", kSdcService + "/variants/9").reply(200, Json{{"data", Json::object()}});
    _server->clearRequests();
    // Three decimals on purpose: rounding to cents would send 12.35 and fail the body check.
    const TaskOutcome<void> done = awaitTask(_controller->patchPrice(12.346));
    QVERIFY(done.finished && !done.error);
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(_server->requests()[0].path, kSdcService + "/variants/9");
    QCOMPARE(_server->requests()[0].body, QByteArray(R"({"price":12.346})"));
    QCOMPARE(_server->requests()[1].method, QByteArray("GET"));
  }

  // Edits that cannot go now fail to their editor with a toast and send nothing.
  void refusedEdits_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("price without a variant") << "no variant" << ServiceDetailsController::kNoVariant;
    QTest::newRow("negative price") << "negative" << QStringLiteral("Price must be zero or greater");
    QTest::newRow("price not a number") << "nan" << QStringLiteral("Enter a valid price");
    QTest::newRow("field while another saves") << "field" << ServiceDetailsController::kSaveRunning;
    QTest::newRow("price while another saves") << "price" << ServiceDetailsController::kSaveRunning;
  }
  void refusedEdits() {
    QFETCH(QString, edit);
    QFETCH(QString, message);
    // This has to come before init, because the variant id is known only from the service read
    // there.
    if (edit == QStringLiteral("no variant")) {
      Json service = sdcService();
      service.erase("variant_id");
      _server->on("GET", kSdcService).reply(200, sdcReply(service));
    }
    awaitTask(_controller->init(_context.get()));
    // The delay keeps the first PATCH unanswered while the second edit is tried. The rows without
    // a running edit never reach this stub.
    _server->on("PATCH", kSdcService).reply(200, sdcReply(sdcService())).delay(std::chrono::milliseconds(300));
    _server->clearRequests();
    // Declared before the task that writes into it, so it is also destroyed after that task.
    TaskOutcome<void> first;
    std::optional<QCoro::Task<>> running;
    if (edit == QStringLiteral("field") || edit == QStringLiteral("price")) {
      running.emplace(captureTask(_controller->patchField(Json{{"name", "Slow"}}), &first));
      // Waits until the first PATCH has reached the server, so the second edit surely meets a save
      // in progress.
      QVERIFY(_server->waitForRequests(1));
      QVERIFY(_controller->isSaving());
    }
    TaskOutcome<void> refused;
    if (edit == QStringLiteral("field")) refused = awaitTask(_controller->patchField(Json{{"code", "X"}}));
    else if (edit == QStringLiteral("negative")) refused = awaitTask(_controller->patchPrice(-0.01));
    else if (edit == QStringLiteral("nan")) refused = awaitTask(_controller->patchPrice(std::nan("")));
    else refused = awaitTask(_controller->patchPrice(5));
    QVERIFY(refused.finished && refused.error);
    QCOMPARE(sdcThrown(refused), message);
    QVERIFY(toasts().contains(message));
    if (running) {
      // The refusal must not disturb the edit already running: it still ends without an error, and
      // its body is the only PATCH sent to the service.
      QTRY_VERIFY(first.finished);
      QVERIFY(!first.error);
      QCOMPARE(_server->hits("PATCH", kSdcService), 1);
      QCOMPARE(_server->requests().first().body, QByteArray(R"({"name":"Slow"})"));
    } else {
      QVERIFY(_server->requests().isEmpty());
    }
  }

  // The counter switch moves at once and back when the PATCH fails, or when another edit saves.
  void counterSwitchMovesBack_data() {
    QTest::addColumn<bool>("whileSaving");
    QTest::newRow("refused") << false;
    QTest::newRow("another edit saving") << true;
  }
  void counterSwitchMovesBack() {
    QFETCH(bool, whileSaving);
    awaitTask(_controller->init(_context.get()));
    QVERIFY(_controller->service()->showInCounter);
    TaskOutcome<void> first;
    std::optional<QCoro::Task<>> running;
    if (whileSaving) {
      _server->on("PATCH", kSdcService).reply(200, sdcReply(sdcService())).delay(std::chrono::milliseconds(300));
      running.emplace(captureTask(_controller->patchField(Json{{"name", "Slow"}}), &first));
      // Requests are not cleared in this test, so init's GET is the first and the slow PATCH the
      // second.
      QVERIFY(_server->waitForRequests(2));
    } else {
      _server->on("PATCH", kSdcService).reply(500, Json{{"message", "Cannot hide it"}}).delay(std::chrono::milliseconds(200));
    }
    bool movedAtOnce = false;
    // The switch ends where it began, so its final value cannot show that it moved. Only a look at
    // each state change catches the moment it is off.
    connect(_controller.get(), &ServiceDetailsController::stateChanged, this, [&] {
      if (_controller->service() && !_controller->service()->showInCounter) movedAtOnce = true;
    });
    const TaskOutcome<void> done = awaitTask(_controller->setShowInCounter(false));
    // Unlike `patchField` and `patchPrice`, the switch does not pass its failure to the caller;
    // the toast and the move back are the only signs.
    QVERIFY(done.finished && !done.error);
    QVERIFY(movedAtOnce);
    QVERIFY(_controller->service()->showInCounter);
    QVERIFY(toasts().contains(whileSaving ? ServiceDetailsController::kSaveRunning : QStringLiteral("Cannot hide it")));
    if (running) QTRY_VERIFY(first.finished);
    // In the refused row this one PATCH is the switch's own. In the other it is the earlier
    // edit's, so the switch sent nothing.
    QCOMPARE(_server->hits("PATCH", kSdcService), 1);
  }

  // A status change reads the service again and says so; a refusal or an answer without the
  // service says it failed.
  void statusRoad_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("toast");
    QTest::newRow("changed") << 200 << QByteArray(R"({"data":{"product":{"id":41,"status":"Active"}}})") << "Service set as Active";
    // The toast is a fixed text, not the server's "Not allowed", whereas the counter switch shows
    // the server's own message.
    QTest::newRow("refused") << 422 << QByteArray(R"({"message":"Not allowed"})") << "Failed to update service status";
    QTest::newRow("no service in the answer") << 200 << QByteArray(R"({"data":{}})") << "Failed to update service status";
  }
  void statusRoad() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, toast);
    awaitTask(_controller->init(_context.get()));
    _server->on("PATCH", kSdcService + "/status").reply(status, Json::parse(reply.toStdString()));
    // Init read "Draft", so "Active" can show at the end only if the service is read again after
    // the change.
    _server->on("GET", kSdcService).reply(200, sdcReply(sdcService(Json{{"status", "Active"}})));
    _server->clearRequests();
    const TaskOutcome<void> done = awaitTask(_controller->updateServiceStatus(_context.get(), ProductStatus::active));
    // Holds for the failing rows too: a failed status change ends in a toast, not in an error for
    // the caller.
    QVERIFY(done.finished && !done.error);
    QCOMPARE(_server->requests().first().body, QByteArray(R"({"status":"Active"})"));
    QVERIFY(toasts().contains(toast));
    QVERIFY(!_controller->isUpdatingStatus());
    // The status code alone does not mark success, since the row without a service also answers
    // 200.
    if (status == 200 && toast.startsWith(QStringLiteral("Service set"))) {
      QCOMPARE(_server->hits("GET", kSdcService), 1);
      QCOMPARE(_controller->service()->status, std::optional<QString>(QStringLiteral("Active")));
    }
  }

  // A picked picture goes up as the thumbnail, shows in the headers at once, and both tabs are
  // read again; a refused upload says it failed; a cancelled pick sends nothing.
  void uploadRoad() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cut.png"));
    {
      // The inner block closes the file, so its bytes are on disk before the upload reads it.
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write("\x89PNG fixture");
    }
    SdcPicker picker;
    awaitTask(_controller->init(_context.get()));
    // Both tabs must have been loaded beforehand, so that the upload is seen to read each of them
    // again.
    awaitTask(_controller->loadTab(ServiceDetailsController::imagesTab));
    const QString url = QStringLiteral("https://cdn.example/cut.png");
    _server->on("POST", kSdcUpload).reply(200, Json{{"data", Json{{"image", Json{{"id", 5}, {"url", url.toStdString()}}}}}});
    _server->on("GET", kSdcService).reply(200, sdcReply(sdcService(Json{{"thumbnail_url", url.toStdString()}}))).delay(std::chrono::milliseconds(300));
    // This also restarts the hit counts: the single GET and single image search expected below
    // leave out the loads made above.
    _server->clearRequests();

    picker.path.clear();
    QVERIFY(awaitTask(_controller->pickAndUploadServiceImage(_context.get())).finished);
    QVERIFY(_server->requests().isEmpty());

    picker.path = file;
    bool shownAtOnce = false;
    // With the upload still running and no details read sent yet, the new picture's address can
    // only have come from the upload's answer.
    connect(_controller.get(), &ServiceDetailsController::stateChanged, this, [&] {
      // Before the details are read again.
      if (_controller->isUploadingImage() && _controller->service() && _controller->service()->thumbnailUrl == url &&
          _server->hits("GET", kSdcService) == 0)
        shownAtOnce = true;
    });
    QVERIFY(awaitTask(_controller->pickAndUploadServiceImage(_context.get())).finished);
    QVERIFY(shownAtOnce);
    QCOMPARE(_server->requests().first().path, kSdcUpload);
    QCOMPARE(_server->requests().first().multipartParts().size(), 2);
    QCOMPARE(_server->hits("GET", kSdcService), 1);
    QCOMPARE(_server->hits("POST", kSdcImages), 1);
    // Reading both tabs again leaves both marked as loaded.
    QCOMPARE(_controller->loadedTabs().size(), 2);
    QVERIFY(toasts().contains(QStringLiteral("Service image updated")));
    QVERIFY(!_controller->isUploadingImage());

    // Replaces the good upload answer. The earlier success toast stays in the history, so the
    // check below looks for the failure text among all of them.
    _server->on("POST", kSdcUpload).reply(413, Json{{"message", "Too large"}});
    QVERIFY(awaitTask(_controller->pickAndUploadServiceImage(_context.get())).finished);
    QVERIFY(toasts().contains(QStringLiteral("Failed to upload image")));
    QVERIFY(!_controller->isUploadingImage());
  }

  // A read answered after a newer one started is dropped: the newer answer stays.
  void staleReadDropped() {
    awaitTask(_controller->init(_context.get()));
    _server->on("GET", kSdcService).reply(200, sdcReply(sdcService(Json{{"name", "Old"}}))).delay(std::chrono::milliseconds(300));
    _server->clearRequests();
    TaskOutcome<void> older;
    auto running = captureTask(_controller->loadDetails(true), &older);
    // The server must hold the older request before the stub changes; otherwise that read could be
    // answered "New" as well and the test would prove nothing.
    QVERIFY(_server->waitForRequests(1));
    _server->on("GET", kSdcService).reply(200, sdcReply(sdcService(Json{{"name", "New"}})));
    QVERIFY(awaitTask(_controller->loadDetails(true)).finished);
    QCOMPARE(_controller->service()->name, std::optional<QString>(QStringLiteral("New")));
    QTRY_VERIFY(older.finished);
    // Runs the event loop a little longer, so a late write of "Old" would have landed before the
    // name is checked again.
    QTest::qWait(50);
    QCOMPARE(_controller->service()->name, std::optional<QString>(QStringLiteral("New")));
    // The dropped read must not leave the loading flag set.
    QVERIFY(!_controller->isLoadingDetails());
  }

 private:
  // Joins what reached the message sink with what the toaster recorded, so a check need not know
  // which way a text was shown. A text may appear twice, which is harmless to `contains`.
  QStringList toasts() const {
    QStringList all = _messages;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ServiceDetailsController> _controller;
  QStringList _messages;
};

// The `.moc` include after this is needed because the `Q_OBJECT` class is defined in a source file
// and not in a header.
TAVORO_TEST_MAIN(TstServiceDetailsController)
#include "tst_service_details_controller.moc"
