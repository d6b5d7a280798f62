#pragma once
// The assistant's full chat page ("/pos/zelka/chat"): the back button, the 34 px avatar with
// "ZELKA" over "TAVORO Intelligent Assistant", the "Chat History" action, and the conversation of
// a controller of its own (registered under a tag of this page, removed when the page goes).
// With desktop chrome a breadcrumb strip "Chat History" › "ZELKA" runs along the bottom.
//
// The route's query: "chatId" (a stored chat to open), "title" (proposed when the conversation
// creates its chat), "notificationId" / "notificationTitle" / "notificationCategory" (the notice
// the conversation starts from) and "ask" (a question sent once, trimmed, after the first frame).
#include <QString>
#include <QWidget>

#include "locator.h"
#include "screens/admin/zelka/zelka_chat_controller.h"

class QLabel;

namespace tavoro {

class AppBarTitle;
class AppBreadcrumb;
class ZelkaConversationView;

class ZelkaChatScreen : public QWidget {
  Q_OBJECT
 public:
  struct Query {
    std::optional<QString> chatId;
    std::optional<QString> title;
    std::optional<QString> notificationId;
    std::optional<QString> notificationTitle;
    std::optional<QString> notificationCategory;
    std::optional<QString> ask;
  };

  explicit ZelkaChatScreen(Query query, QWidget* parent = nullptr);
  ~ZelkaChatScreen() override;

  const QString& controllerTag() const { return _tag; }
  ZelkaChatController& controller() const { return *_controller; }
  ZelkaConversationView* conversation() const { return _conversation; }

  // Opens what an attachment card points at: a notice's details page; anything else nothing.
  static void openAttachment(const QWidget* context, const ZelkaAttachment& attachment);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static QString _makeTag();
  void _syncChrome();
  void _askOnce();

  QString _tag;
  Locator::Lease<ZelkaChatController> _controller;
  QString _ask;
  bool _askQueued = false;
  ZelkaConversationView* _conversation = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
};

}  // namespace tavoro
