// The assistant panel (380 px at the right of a 1366 x 768 window, as the shell docks it) showing a
// stored chat of 500 messages read from a fake server on 127.0.0.1 through the panel controller's
// `openExistingChat` (user and assistant in turns, 1 to 8 lines each, some replies with one or two
// attachment cards), scrolled from the bottom to the top 60 px a frame, beside a bare QListView
// over a QStringListModel of the same texts in rows of the same heights and the same viewport. The
// two take turns, pass after pass, in one run: median and worst frame, frames over 16 ms and the
// worst UI-thread CPU of each (target: the median within 1.5x of the bare list's, no frame over
// 16 ms). The loading is not timed.
// Not a test: scripts/bench-zelka-chat-scroll builds it and runs it under Xvfb.
//
// With a folder as its argument it also saves the panel's list every 25th frame of the first pass
// there ("frame-NNN.png"), so that two builds' looks can be compared.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "side_panel_bench.h"
#include "screens/admin/zelka/widgets/zelka_conversation_list.h"
#include "screens/admin/zelka/widgets/zelka_conversation_model.h"
#include "screens/admin/zelka/widgets/zelka_conversation_view.h"
#include "screens/admin/zelka/widgets/zelka_message_delegate.h"
#include "screens/admin/zelka/zelka_chat_controller.h"
#include "screens/admin/zelka/zelka_side_panel.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kZbMessages = 500;
constexpr int kZbPasses = 3;
const QSize kZbWindow(1366, 768);
const char* const kZbChat = "c-bench";

// What a store's owner asks and what the assistant answers, in pieces a message is built from.
const char* const kZbQuestions[] = {
    "Thanks!",
    "And yesterday?",
    "Which products are running low at Main Branch?",
    "How did sales compare with last week?",
    "Why is Mineral Water 500 ml selling slower this month?",
    "Can you suggest a reorder for the drinks shelf?",
    "What were the top five items yesterday?",
    "Show me the customers who came back this week.",
    "Is there anything unusual in today's refunds?",
    "How much did we spend on supplies in March?",
    "What should I restock first?",
};
const char* const kZbShortAnswers[] = {
    "You're welcome!",
    "Done: the draft order is ready.",
    "Yes, 20 cases.",
};
const char* const kZbSentences[] = {
    "Sales rose by 12% against the same days last week, mostly in the afternoon.",
    "Mineral Water 500 ml is down to 14 units, about two days of stock at the current pace.",
    "I would reorder 20 cases from your usual supplier before Friday.",
    "Rice 5 kg sold 48 bags, the most of any product this week.",
    "Refunds are within the usual range; two were for the same receipt.",
    "Your busiest hour was 5 pm, with 63 sales.",
    "Three customers bought the family bundle twice this week.",
    "Supplies cost 18,400 in March, 6% less than in February.",
    "Consider moving the snacks next to the counter: they sell best with drinks.",
    "The average basket grew from 312 to 347.",
};

// A small fixed sequence, so that every run and every build shows the same chat.
struct ZbDice {
  quint32 state = 20260310;
  int next(int bound) {
    state = state * 1664525u + 1013904223u;
    return int((state >> 8) % quint32(bound));
  }
};

Json zbAttachment(int n) {
  static const char* const categories[] = {"attention", "opportunity", "recommendation", "insight"};
  if (n % 3 == 2) {
    return Json{{"type", "product"}, {"reference_id", std::to_string(100 + n)}, {"title", "Mineral Water 500 ml"}};
  }
  return Json{{"type", "notification"},
              {"reference_id", std::to_string(500 + n)},
              {"title", n % 2 ? "Low stock: Mineral Water 500 ml at Main Branch, two days of stock left"
                              : "Sales up 12% this week"},
              {"category", categories[n % 4]}};
}

// The stored chat: questions of one to three lines, answers of one to eight (some as a list of
// points), every fifth answer with one card and every eleventh with two.
Json zbMessages() {
  ZbDice dice;
  Json messages = Json::array();
  int cards = 0;
  for (int i = 0; i < kZbMessages; ++i) {
    const bool user = i % 2 == 0;
    std::string content;
    Json attachments = Json::array();
    if (user) {
      content = kZbQuestions[dice.next(11)];
      if (dice.next(4) == 0) content += std::string(" ") + kZbQuestions[2 + dice.next(9)];
    } else if (dice.next(6) == 0) {
      content = kZbShortAnswers[dice.next(3)];
    } else {
      const int sentences = 1 + dice.next(3);
      const bool points = dice.next(3) == 0;
      for (int s = 0; s < sentences; ++s) {
        if (s > 0) content += points ? "\n- " : " ";
        else if (points) content += "- ";
        content += kZbSentences[dice.next(10)];
      }
      const int reply = i / 2;
      const int count = reply % 11 == 10 ? 2 : reply % 5 == 4 ? 1 : 0;
      for (int c = 0; c < count; ++c) attachments.push_back(zbAttachment(cards++));
    }
    messages.push_back(Json{{"id", "m" + std::to_string(i + 1)},
                            {"role", user ? "user" : "model"},
                            {"content", content},
                            {"attachments", attachments},
                            {"created_at", "2026-03-10T09:00:00Z"}});
  }
  return messages;
}

// A bare list that scrolls as far past its last row as the panel's list does (the room it keeps
// under the suggestions and the footer), so that both cover the same distance.
class ZbBareList : public QListView {
 public:
  explicit ZbBareList(int room) : _room(room) {}

 protected:
  void updateGeometries() override {
    QListView::updateGeometries();
    if (!model() || model()->rowCount() == 0) return;
    const QRect last = rectForIndex(model()->index(model()->rowCount() - 1, 0));
    verticalScrollBar()->setRange(0, qMax(0, last.bottom() + 1 + _room - viewport()->height()));
  }

 private:
  int _room;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString grabs = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (!grabs.isEmpty() && !QDir().mkpath(grabs)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  const Json messages = zbMessages();
  server.on("GET", QByteArray("/admin/zelka/chats/") + kZbChat)
      .reply(200, Json{{"data", Json{{"chat", Json{{"id", kZbChat}, {"title", "Stock and sales"}, {"messages", messages}}}}}});
  signInBenchAdmin(7);

  auto* panel = new ZelkaSidePanel;
  QWidget* window = panelSlotWindow("assistant side panel", kZbWindow, panel);
  window->show();
  settle(20);
  ZelkaChatController* chat = panel->controller();
  runDetached(chat->openExistingChat(QString::fromLatin1(kZbChat)), QStringLiteral("opening the stored chat"));
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 60000 && (chat->isLoadingHistory() || chat->messages().size() != kZbMessages))
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  if (chat->messages().size() != kZbMessages) {
    std::fprintf(stderr, "the panel shows %d messages\n", int(chat->messages().size()));
    return 1;
  }
  settle(20);
  auto* view = panel->findChild<ZelkaConversationList*>(QStringLiteral("zelka_conversation_list"));
  if (!view) {
    std::fprintf(stderr, "no zelka_conversation_list in the panel\n");
    return 1;
  }

  // The bare side: the same rows' texts and heights.
  const ZelkaConversationModel* model = view->conversationModel();
  QStringList texts;
  QList<int> heights;
  int cards = 0;
  int fewestLines = 1 << 30;
  int mostLines = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    texts << model->index(row).data(ZelkaConversationModel::textRole).toString();
    heights << view->visualRect(model->index(row)).height();
    if (const ZelkaMessageLayout* layout = view->messageDelegate()->layout(row, view->viewport()->width())) {
      cards += int(layout->cards.size());
      fewestLines = std::min(fewestLines, layout->lines->lineCount());
      mostLines = std::max(mostLines, layout->lines->lineCount());
    }
  }
  QStringListModel names(texts);
  auto* bare = new ZbBareList(view->bottomRoom());
  shapeLike(bare, view, heights, &names);
  bare->setVerticalScrollBarPolicy(view->verticalScrollBarPolicy());
  QWidget* bareColumn = columnLike(panel, view, bare);
  QWidget* bareWindow = panelSlotWindow("bare list", kZbWindow, bareColumn);
  window->hide();

  PassSide panelSide("side panel");
  PassSide bareSide("bare QListView");
  if (!timeInTurns(window, view, bareWindow, bare, kZbPasses, true, grabs, panelSide, bareSide)) return 1;

  std::printf("%d messages (%d to %d lines, %d attachment cards) in a %d x %d list of the %d px side panel, "
              "%d px of rows, %d px a frame, %d passes each, in turns\n",
              kZbMessages, fewestLines, mostLines, cards, view->viewport()->width(), view->viewport()->height(),
              panel->width(), view->verticalScrollBar()->maximum() + view->viewport()->height(), kScrollStep,
              kZbPasses);
  printPassTable(panelSide, bareSide);
  delete window;
  delete bareWindow;
  return 0;
}
