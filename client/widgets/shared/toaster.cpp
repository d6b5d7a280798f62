/*
 * Turns a success or error text into something on screen and keeps a short record of it. Both
 * public entry points write the history first and then meet in `_show`, which gives up without a
 * window and otherwise picks a desktop card or a snack bar by the window's size. Cards are handed
 * to the window's `ToastOverlay`, which stacks and times them; a snack bar is placed, timed and
 * replaced here. The history, the attached window and the bar on screen live in function-local
 * statics shared by all calls.
 */
#include "widgets/shared/toaster.h"

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/layout/app_layout.h"
#include "app/services/user_messages.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/toast_overlay.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QToolButton>
#include <QTimer>
#include <QWidget>

namespace tavoro {

namespace {

Q_LOGGING_CATEGORY(lcToast, "tavoro.toast")

// The latest toasts, for tests; older ones fall out so a long run keeps no growing list.
constexpr qsizetype kHistoryLimit = 20;

QList<Toaster::Toast>& shown() {
  static QList<Toaster::Toast> toasts;
  return toasts;
}

void remember(Toaster::Kind kind, const QString& message) {
  QList<Toaster::Toast>& toasts = shown();
  // Dropping before appending keeps the size at the limit: the 21st toast pushes out the first and
  // leaves 20.
  if (toasts.size() >= kHistoryLimit) toasts.removeFirst();
  toasts.append({kind, message});
  // Messages can carry a customer's or a server's details: logged only where debug lines are.
  if (Debug::development()) {
    qCInfo(lcToast).noquote() << (kind == Toaster::Kind::error ? "error toast:" : "toast:") << message;
  }
}

// A QPointer turns null when the window is destroyed, so a later toast finds no window and is
// merely recorded.
QPointer<QWidget>& attached() {
  static QPointer<QWidget> window;
  return window;
}

// The snack bar on screen, replaced by the next one.
QPointer<AppSnackBar>& currentSnackBar() {
  static QPointer<AppSnackBar> bar;
  return bar;
}

// Along the bottom, above the window's action bars (unless they leave it no room).
void placeSnackBar(AppSnackBar* bar, OverlayHost* host) {
  const int w = host->width();
  // The message wraps, so the height depends on the width and has to be worked out again at each
  // placement.
  const int h = bar->heightForWidth(w);
  QRect area = host->noticeArea(0, w);
  if (area.height() < h) area = host->rect();
  // QRect::bottom() is top + height - 1, hence the + 1: in an area from 0 to 599 a bar 48 high
  // goes to y = 552.
  bar->setGeometry(0, area.bottom() + 1 - h, w, h);
}

}  // namespace

void Toaster::normal(const QString& message) {
  remember(Kind::normal, message);
  _show(timings().toastNormal, message, ToasterType::success);
}

void Toaster::error(const QString& message) {
  remember(Kind::error, message);
  _show(timings().toastError, message, ToasterType::error);
}

// Whatever is not an error kind is shown as a success toast.
void Toaster::receiveUserMessages() {
  UserMessages::connectSink([](UserMessages::Kind kind, const QString& message) {
    if (kind == UserMessages::Kind::error) {
      error(message);
    } else {
      normal(message);
    }
  });
}

// Stores the top-level window, so a widget inside it can be passed as well.
void Toaster::attachWindow(QWidget* window) { attached() = window ? window->window() : nullptr; }
QWidget* Toaster::window() { return attached(); }

// Width 1000 gives min(968, 360) - 70 = 290, width 300 gives 198, and width 90 would give -12 and
// so returns 0.
int Toaster::messageWidthLimit(double windowWidth) {
  const double limit = std::min(windowWidth - 32, 360.0) - 70;
  return std::max(0, static_cast<int>(limit));
}

SnackBarType Toaster::snackBarType(ToasterType type) {
  return type == ToasterType::error ? SnackBarType::error : SnackBarType::success;
}

QColor Toaster::_bgColor(ToasterType type) { return AppSnackBar::colorFor(snackBarType(type)); }
ToastGlyph Toaster::_icon(ToasterType type) { return AppSnackBar::glyphFor(snackBarType(type)); }

void Toaster::_show(std::chrono::milliseconds duration, const QString& message, ToasterType type) {
  QWidget* window = attached();
  // Drawing needs the UI thread and a window; otherwise the log line is the toast.
  if (!window || QThread::currentThread() != window->thread()) return;
  // Decided anew for each toast; one already on screen keeps its form when the window is resized.
  if (!AppLayout::useDesktopChrome(QSizeF(window->size()))) {
    _showSnackBar(duration, message, type);
    return;
  }
  _showDesktopCard(duration, message, type);
}

void Toaster::_showSnackBar(std::chrono::milliseconds duration, const QString& message,
                            ToasterType type) {
  OverlayHost* host = OverlayHost::of(attached());
  if (AppSnackBar* previous = currentSnackBar()) host->removeItem(previous);
  AppSnackBar* bar = AppSnackBar::build(duration, message, snackBarType(type));
  currentSnackBar() = bar;
  host->addItem(bar);
  placeSnackBar(bar, host);
  // With the bar as context the connection ends when the bar is destroyed, so the captured pointer
  // is not used after that.
  QObject::connect(host, &OverlayHost::resized, bar, [bar, host] { placeSnackBar(bar, host); });
  QObject::connect(host, &OverlayHost::actionBarsChanged, bar, [bar, host] { placeSnackBar(bar, host); });
  QPointer<OverlayHost> guardedHost = host;
  // A bar destroyed early takes its pending timeout with it; the guard covers a host that goes
  // first.
  QTimer::singleShot(duration, Qt::PreciseTimer, bar, [bar, guardedHost] {
    if (guardedHost) guardedHost->removeItem(bar);
  });
}

void Toaster::_showDesktopCard(std::chrono::milliseconds duration, const QString& message,
                               ToasterType type) {
  QWidget* window = attached();
  OverlayHost* host = OverlayHost::of(window);
  ToastOverlay* overlay = ToastOverlay::of(host);
  auto* card = new ToastCard(message, _bgColor(type), _icon(type),
                             messageWidthLimit(window->width()));
  const quint64 id =
      overlay->show(card, Qt::AlignBottom | Qt::AlignRight, duration, timings().toastEntry);
  QPointer<ToastOverlay> guarded = overlay;
  // Closing goes by identity, not by card: if the card has already left, `dismiss` finds no match
  // and does nothing.
  QObject::connect(card->closeButton(), &QToolButton::clicked, overlay, [guarded, id] {
    if (guarded) guarded->dismiss(id);
  });
}

QList<Toaster::Toast> Toaster::history() { return shown(); }

void Toaster::clearHistory() { shown().clear(); }

}  // namespace tavoro
