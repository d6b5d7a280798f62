#pragma once
// The chat history page ("/pos/zelka/history"): back, the title "Chat History", the refresh
// action and a breadcrumb strip with desktop chrome, and the history list in its normal form.
// Choosing a chat opens it on the chat page; back from there the list is read again (the chat may
// have new messages, a new title or be gone).
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/zelka/zelka_models.h"

class QLabel;

namespace tavoro {

class AppBarTitle;
class AppBreadcrumb;
class AppRefreshAction;
class ZelkaHistoryList;

class ZelkaHistoryScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxListWidth = 880;
  static inline const QString kTitle = QStringLiteral("Chat History");

  explicit ZelkaHistoryScreen(QWidget* parent = nullptr);

  ZelkaHistoryList* list() const { return _list; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }

  // "/pos/zelka/chat?chatId=<id>", with "&title=<title>" when the title is not empty.
  static QString chatLocation(const ZelkaChatItem& chat);

  // Opens the chat page and reads the list again once it has closed.
  QCoro::Task<void> _openChat(ZelkaChatItem chat);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _syncChrome();

  AppBarTitle* _desktopTitle = nullptr;
  QLabel* _plainTitle = nullptr;
  AppRefreshAction* _refresh = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  ZelkaHistoryList* _list = nullptr;
};

}  // namespace tavoro
