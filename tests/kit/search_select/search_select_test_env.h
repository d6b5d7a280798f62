// What the search select tests share: a shown window at a given size, a search whose answers the
// test releases in any order, and key presses sent the way a keyboard sends them.
#pragma once

#include "app/config/timings.h"
#include "widgets/desktop/form_search_select.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorotimer.h>
#include <qcoro/qcorotask.h>

namespace tavoro::test {

inline Timings searchSelectTimings() {
  Timings t = timings();
  t.searchSelectMenuMotion = Milliseconds(0);
  t.searchSelectBoxFade = Milliseconds(0);
  return t;
}

inline QList<DSearchItem> searchItems(const QStringList& labels) {
  QList<DSearchItem> items;
  for (const QString& label : labels) items.append({label.toLower(), label});
  return items;
}

inline QList<DSearchItem> numberedItems(int count, const QString& prefix = QStringLiteral("Item ")) {
  QStringList labels;
  for (int i = 1; i <= count; ++i) labels << prefix + QString::number(i);
  return searchItems(labels);
}

// A window with a page field above the form and room below it.
struct SelectWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QVBoxLayout* layout = new QVBoxLayout(window.get());
  QLineEdit* other = new QLineEdit(window.get());

  explicit SelectWindow(QSize size = {1366, 768}) {
    other->setObjectName(QStringLiteral("other_field"));
    layout->addWidget(other);
    window->resize(size);
  }
  template <typename W>
  W* add(W* w) {
    layout->addWidget(w);
    return w;
  }
  bool show() {
    layout->addStretch(1);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }
};

inline void settleSelect(int turns = 3) {
  for (int i = 0; i < turns; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(5);
  }
}

// Presses a key where the keyboard focus is (the window when nothing has it).
inline void pressKey(QWidget* window, int key, bool autoRepeat = false) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window, &up);
}

// Keys by name for the tables: "down", "up", "enter", "esc", "space", "tab", "held-down", …
inline int selectKeyOf(const QString& name) {
  const QString k = name.startsWith(QLatin1String("held-")) ? name.mid(5) : name;
  if (k == QLatin1String("down")) return Qt::Key_Down;
  if (k == QLatin1String("up")) return Qt::Key_Up;
  if (k == QLatin1String("enter")) return Qt::Key_Return;
  if (k == QLatin1String("kpenter")) return Qt::Key_Enter;
  if (k == QLatin1String("esc")) return Qt::Key_Escape;
  if (k == QLatin1String("space")) return Qt::Key_Space;
  if (k == QLatin1String("tab")) return Qt::Key_Tab;
  return Qt::Key_unknown;
}

inline void pressSelectKeys(QWidget* window, const QString& keys) {
  for (const QString& name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    pressKey(window, selectKeyOf(name), name.startsWith(QLatin1String("held-")));
    settleSelect(1);
  }
}

// A search whose calls wait until the test answers them, in any order.
class ReleasableSearch : public QObject {
 public:
  struct Call {
    QString query;
    bool done = false;
    bool fail = false;
    QList<DSearchItem> answer;
  };
  QList<std::shared_ptr<Call>> calls;
  // Answers at once with this when set.
  std::optional<QList<DSearchItem>> immediate;

  QStringList queries() const {
    QStringList q;
    for (const auto& c : calls) q << c->query;
    return q;
  }

  QCoro::Task<QList<DSearchItem>> search(QString query) {
    auto call = std::make_shared<Call>();
    call->query = query;
    calls.append(call);
    if (immediate) {
      QList<DSearchItem> copy = *immediate;  // co_return moves from what it is given
      co_return copy;
    }
    QPointer self{this};
    // Polled: several calls wait at once, each for its own answer.
    while (!call->done) {
      co_await QCoro::sleepFor(std::chrono::milliseconds(2));
      if (!self) co_return {};
    }
    if (call->fail) throw std::runtime_error("search failed");
    co_return call->answer;
  }

  void answer(int index, QList<DSearchItem> items) {
    calls[index]->answer = std::move(items);
    calls[index]->done = true;
  }
  void fail(int index) {
    calls[index]->fail = true;
    calls[index]->done = true;
  }

  FormSearchSelect<DSearchItem>::Fetch fetch() {
    return [self = QPointer(this)](QString q) { return self->search(std::move(q)); };
  }
};

}  // namespace tavoro::test
