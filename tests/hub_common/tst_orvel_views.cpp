// The marketplace hub pieces on real widgets against the fake REST server: the 503 "not shared"
// path of a hub page with "Try again", and the payment request card's proof photo failure box.
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "api_test_env.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_request.h"
#include "fake_rest_server.h"
#include "screens/admin/hub_common/widgets/orvel_not_shared_state.h"
#include "screens/admin/hub_common/widgets/orvel_payment_details.h"
#include "screens/admin/hub_common/orvel_not_shared.h"
#include "server_window_test_env.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A hub page of the kind the marketplace screens build: a 503 shows the not-shared state, whose
// "Try again" loads again.
class HubDemoPage : public QWidget {
 public:
  // The layout is installed here because load adds its result through layout(), which would
  // otherwise be null.
  explicit HubDemoPage(QWidget* parent) : QWidget(parent) { new QVBoxLayout(this); }
  QCoro::Task<void> load() {
    // The page can be destroyed while the request is pending. The pointer is checked after the
    // await, before any member is touched.
    QPointer<HubDemoPage> self(this);
    ApiRequest<bool> request;
    request.get(QStringLiteral("/admin/7/hub-demo"));
    // The page shows the failure itself, so the request's own error toast is turned off.
    request.toastOptions.showErrorToast = false;
    request.onSuccess = [](const ApiResponse&) { return true; };
    // Does not return normally: the first call throws for a not-shared reply and any other error
    // becomes an ApiException. Only the former is caught below; the latter leaves load through its
    // task.
    request.onError = [](const ApiResponse& response) -> bool {
      throwIfOrvelNotShared(response);
      throw ApiException(response.message);
    };
    bool notShared = false;
    try {
      co_await request.execute(this);
    } catch (const OrvelNotSharedException&) {
      notShared = true;
    }
    if (!self) co_return;
    // Deleted later, not at once, because the old widget may be the one whose "Try again" button
    // started this load.
    if (_shown) _shown->deleteLater();
    if (notShared) {
      _shown = new OrvelNotSharedState([this] { runDetached(load(), QStringLiteral("hub demo")); }, this);
    } else {
      _shown = new QLabel(QStringLiteral("Hub data"), this);
      // The test finds the loaded content by this name.
      _shown->setObjectName(QStringLiteral("hub_demo_content"));
    }
    layout()->addWidget(_shown);
  }
  QPointer<QWidget> _shown;
};

}  // namespace

// Each test gets a new server and window from init, and pages are made children of that window, so
// cleanup destroys them with it.
class TstOrvelViews : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<QWidget> _window;

 private slots:
  void init() { startServerAndWindow(_server, _window); }
  void cleanup() {
    // The window goes first, so widgets that may still have requests running are gone before the
    // server they talk to.
    _window.reset();
    _server.reset();
  }

  void notSharedShowsTryAgainThatReloads() {
    _server->on("GET", "/admin/7/hub-demo").reply(503, Json{{"message", "Unavailable"}});
    auto* page = new HubDemoPage(_window.get());
    page->show();
    runDetached(page->load(), QStringLiteral("hub demo"));
    OrvelNotSharedState* state = nullptr;
    QTRY_VERIFY((state = page->findChild<OrvelNotSharedState*>()) != nullptr);
    QCOMPARE(state->retryButton()->text(), QStringLiteral("Try again"));
    // Forgets the first load, so the counts below cover only what the button causes.
    _server->clearRequests();
    // Setting the route again changes its answer from 503 to 200; this has to happen before the
    // click.
    _server->on("GET", "/admin/7/hub-demo").reply(200, Json{{"data", Json::object()}});
    state->retryButton()->click();
    QTRY_COMPARE(_server->hits("GET", "/admin/7/hub-demo"), 1);
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("hub_demo_content")));
    // A single request in total shows that the retry loads once and calls nothing else.
    QCOMPARE(_server->requests().size(), qsizetype(1));
    QCOMPARE(OrvelNotSharedException().message(), QStringLiteral("Orvel has not shared this data yet."));
  }

  void proofPhotoFailureKeepsTheRows() {
    // The image path has no route on the fake server, so the photo is bound to fail.
    auto request = OrvelPaymentRequest::fromJson(
        Json{{"status", "requested"}, {"proof_image_url", (_server->apiUrl() + "/missing.png").toStdString()}});
    auto* details = new OrvelPaymentDetails(*request, _window.get());
    details->resize(480, 600);
    details->show();
    QVERIFY(details->proofImage());
    // Read before the event loop runs again, while the photo is still pending. At width 400 the
    // box is 180 high, and after the failure it shrinks to 96.
    QCOMPARE(details->proofImage()->heightForWidth(400), 180);
    QTRY_COMPARE(details->proofImage()->state(), OrvelProofImage::State::failed);
    QCOMPARE(details->proofImage()->heightForWidth(400), 96);
    QVERIFY(details->proofImage()->failureLabel()->isVisible());
    QCOMPARE(details->statusPill()->label(), QStringLiteral("Requested"));
    // The request carries no amount, so the row stays and shows a dash.
    QCOMPARE(detailTextValue(details, QStringLiteral("Amount")), QStringLiteral("—"));

    // An empty object still gives a request; with no image address, no proof image is built.
    auto* plain = new OrvelPaymentDetails(*OrvelPaymentRequest::fromJson(Json::object()), _window.get());
    QVERIFY(!plain->proofImage());
  }
};

TAVORO_TEST_MAIN(TstOrvelViews)
#include "tst_orvel_views.moc"
