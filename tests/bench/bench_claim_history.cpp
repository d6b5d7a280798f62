// A claim's page at 1366 x 768 whose history holds 1,000 entries, served by a fake server on
// 127.0.0.1. Measured: from the history reply leaving the server to the page painted with its
// history tiles, for each of ten fresh pages (a new controller, model and delegate each time, after
// two unmeasured ones); then the frame times while wheel-scrolling the page from top to bottom,
// twice. Beside it, in the same run, a bare QListView over a QStandardItemModel: the same reply
// fetched and parsed, each entry's texts joined into one item, to its paint, and the same scroll.
// Target: no frame over 16 ms, the first paint within 2x the bare view's.
// Not a test: scripts/bench-claim-history builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "card_list_bench.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/claim_details/claim_details_screen.h"
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"
#include "screens/admin/warranties/claim_details/widgets/claim_history_list.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kClHistBenchEntries = 1000;
constexpr int kClHistBenchOpens = 10;
constexpr int kClHistBenchWarmUps = 2;

// Every fourth entry a status move, every third with notes (some long enough to wrap).
Json clHistBenchReply(int round) {
  static const char* kStatuses[] = {"Open", "InReview", "Approved", "Resolved"};
  Json rows = Json::array();
  for (int i = 1; i <= kClHistBenchEntries; ++i) {
    Json row{{"id", i}, {"event_type", i % 4 == 0 ? "Status Changed" : "Note"},
             {"created_at", "2026-03-03T09:00:00Z"}, {"created_by", "Ana " + std::to_string(round)}};
    if (i % 4 == 0) {
      row["status_from"] = kStatuses[(i / 4) % 4];
      row["status_to"] = kStatuses[(i / 4 + 1) % 4];
    }
    if (i % 3 == 0) {
      std::string notes = "Entry " + std::to_string(i) + ": the customer called about the unit";
      if (i % 9 == 0) notes += ", which was checked again at the counter and sent on to the supplier for a replacement part";
      row["notes"] = notes;
    }
    rows.push_back(row);
  }
  return Json{{"data", Json{{"histories", rows}}}};
}

void clHistBenchFrames(const char* name, const ScrollResult& r) {
  std::printf("  %-34s %4d frames  median %6.2f ms  worst %6.2f ms (cpu %6.2f)  over 16 ms: %d\n", name, r.frames,
              r.medianMs, r.worstMs, r.worstCpuMs, r.over16);
}

}  // namespace

int main(int argc, char** argv) {
  PaintWatchApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  app.clock = &clock;
  qint64 replyLeftNs = -1;
  int served = 0;
  auto answer = [&](const RecordedRequest&) {
    Json reply = clHistBenchReply(served++);
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, std::move(reply));
  };
  server.on("GET", "/admin/7/warranties/claims/77")
      .reply(200, Json{{"data", Json{{"claim", Json{{"id", 77}, {"claim_number", "CLM-0077"}, {"status", "InReview"},
                                                    {"product_name", "Kettle"}, {"serial_number", "SN-1"},
                                                    {"issue_description", "Leaks"}}}}}});
  server.on("GET", "/admin/7/warranties/claims/77/history").respond(answer);
  server.on("GET", "/bare/history").respond(answer);
  signInBenchAdmin(7);
  settle();

  QWidget* window = benchWindow("claim page", QSize(1366, 768));
  window->show();
  MsSamples opens;
  MsSamples toModel;
  ClaimDetailsScreen* page = nullptr;
  for (int i = -kClHistBenchWarmUps; i < kClHistBenchOpens; ++i) {
    delete page;
    page = new ClaimDetailsScreen(QStringLiteral("77"), std::nullopt, window);
    window->layout()->addWidget(page);
    replyLeftNs = -1;
    double modelMs = 0;
    // The page builds on show and loads after its first frame.
    page->show();
    QListView* list = page->cards()->historyView()->list();
    const double ms = measureReplyToPaint(app, replyLeftNs, list, kClHistBenchEntries, [] {}, &modelMs);
    if (ms < 0 || page->controller()->history().size() != kClHistBenchEntries) {
      std::fprintf(stderr, "open %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) {
      opens.ms.push_back(ms);
      toModel.ms.push_back(modelMs);
    }
    settle(5);
  }
  QScrollArea* area = page->cards()->scrollArea();
  setWheelNotch(area);
  ScrollResult firstPass{"first pass"};
  wheelScroll(area, 0, firstPass);
  ScrollResult secondPass{"second pass"};
  wheelScroll(area, 0, secondPass);
  const int pageHeight = area->widget()->height();
  window->hide();

  // The bare view: the same reply fetched and parsed, each entry's lines as one item.
  QWidget* bareWindow = benchWindow("bare list", QSize(1366, 768));
  auto* bare = new QListView(bareWindow);
  bare->setFrameShape(QFrame::NoFrame);
  bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bare->setWordWrap(true);
  auto* model = new QStandardItemModel(bare);
  bare->setModel(model);
  bareWindow->layout()->addWidget(bare);
  bareWindow->show();
  settle(10);
  QNetworkAccessManager network;
  MsSamples bareOpens;
  const QString api = server.apiUrl();
  for (int i = -kClHistBenchWarmUps; i < kClHistBenchOpens; ++i) {
    replyLeftNs = -1;
    const double ms = measureReplyToPaint(app, replyLeftNs, bare, kClHistBenchEntries, [&] {
      QNetworkReply* reply = network.get(QNetworkRequest(QUrl(api + QStringLiteral("/bare/history"))));
      QObject::connect(reply, &QNetworkReply::finished, model, [reply, model] {
        reply->deleteLater();
        const Json body = Json::parse(reply->readAll().toStdString());
        QList<QStandardItem*> items;
        for (const Json& row : body["data"]["histories"]) {
          const ClaimHistoryLines lines = claimHistoryLines(WarrantyClaimHistory::fromJson(row));
          QStringList parts{lines.title};
          if (lines.statusLine) parts << *lines.statusLine;
          if (lines.notes) parts << *lines.notes;
          parts << lines.meta;
          items << new QStandardItem(parts.join(QLatin1Char('\n')));
        }
        model->clear();
        for (QStandardItem* item : items) model->appendRow(item);
      });
    });
    if (ms < 0) {
      std::fprintf(stderr, "bare open %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) bareOpens.ms.push_back(ms);
    settle(5);
  }
  setWheelNotch(bare);
  ScrollResult bareFirst{"bare first pass"};
  wheelScroll(bare, 0, bareFirst);
  ScrollResult bareSecond{"bare second pass"};
  wheelScroll(bare, 0, bareSecond);
  bareWindow->hide();

  std::printf("Claim page, %d history entries at 1366x768 (page %d px tall)\n", kClHistBenchEntries, pageHeight);
  std::printf("  history reply -> painted page, %d opens: median %6.2f ms  worst %6.2f ms  (to the model %6.2f ms)\n",
              kClHistBenchOpens, opens.median(), opens.worst(), toModel.median());
  std::printf("  bare list view, %d opens:               median %6.2f ms  worst %6.2f ms\n", kClHistBenchOpens,
              bareOpens.median(), bareOpens.worst());
  const double ratio = bareOpens.median() > 0 ? opens.median() / bareOpens.median() : 0;
  std::printf("  first paint %.2fx the bare view's (target within 2x)\n", ratio);
  clHistBenchFrames("page, wheel scroll, first pass", firstPass);
  clHistBenchFrames("page, wheel scroll, second pass", secondPass);
  clHistBenchFrames("bare, wheel scroll, first pass", bareFirst);
  clHistBenchFrames("bare, wheel scroll, second pass", bareSecond);
  const bool met = ratio <= 2.0 && firstPass.over16 == 0 && secondPass.over16 == 0;
  std::printf("  target %s\n", met ? "met" : "NOT met");
  delete window;
  delete bareWindow;
  return 0;
}
