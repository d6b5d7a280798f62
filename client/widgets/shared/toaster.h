// Short self-closing messages: a success toast (5 s) and an error toast (7 s), callable from
// anywhere on the UI thread. With desktop chrome the message is a card stacked at the window's
// bottom-right corner; on narrower windows a full-width snack bar at the bottom that replaces the
// one shown. Both keep clear of the page's action bars (`OverlayHost::registerActionBar`). Without an attached window (headless services, tests) nothing is drawn. Toasts are
// logged in development and staging only; the latest ones are kept for tests (`history()`).
#pragma once

#include "widgets/shared/toast_card.h"

#include <QList>
#include <QString>

#include <chrono>

class QWidget;

namespace tavoro {

enum class ToasterType { success, error };

class Toaster {
 public:
  enum class Kind { normal, error };
  struct Toast {
    Kind kind;
    QString message;
  };

  static void normal(const QString& message);
  static void error(const QString& message);
  // Shows the messages of the code below the widgets (UserMessages) as toasts.
  static void receiveUserMessages();

  // The window the toasts are shown in (the root view attaches the main window). Null detaches.
  static void attachWindow(QWidget* window);
  static QWidget* window();

  // The card message's width limit in a window of this width: min(width - 32, 360) - 70, never
  // below 0.
  static int messageWidthLimit(double windowWidth);
  static SnackBarType snackBarType(ToasterType type);

  // The latest toasts shown (at most 20), oldest first.
  static QList<Toast> history();
  static void clearHistory();

 private:
  static void _show(std::chrono::milliseconds duration, const QString& message, ToasterType type);
  static void _showDesktopCard(std::chrono::milliseconds duration, const QString& message,
                               ToasterType type);
  static void _showSnackBar(std::chrono::milliseconds duration, const QString& message,
                            ToasterType type);
  static QColor _bgColor(ToasterType type);
  static ToastGlyph _icon(ToasterType type);
};

}  // namespace tavoro
