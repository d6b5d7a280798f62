// Records what the app logs while it lives, and passes every message on to the handler that was
// installed before (the test runner's), so the output still shows it.
//
//   LogCapture log;
//   ... run the code ...
//   QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join('\n')));
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace tavoro::test {

class LogCapture {
 public:
  struct Line {
    QtMsgType type;
    QString category;
    QString text;
  };

  // Messages of the `ignored` categories are passed on but not recorded.
  explicit LogCapture(QStringList ignored = {}) : _outer(current()), _ignored(std::move(ignored)) {
    current() = this;
    _previous = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(_previous);
    current() = _outer;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const QList<Line>& lines() const { return _lines; }
  // Warnings, criticals and fatal messages, as "category: text".
  QStringList problems() const {
    QStringList found;
    for (const Line& line : _lines) {
      if (line.type == QtWarningMsg || line.type == QtCriticalMsg || line.type == QtFatalMsg)
        found << line.category + QStringLiteral(": ") + line.text;
    }
    return found;
  }

 private:
  static LogCapture*& current() {
    static LogCapture* capture = nullptr;
    return capture;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    LogCapture* capture = current();
    if (!capture) return;
    const QString category = QString::fromUtf8(context.category ? context.category : "default");
    if (!capture->_ignored.contains(category)) capture->_lines.append({type, category, text});
    if (capture->_previous) capture->_previous(type, context, text);
  }

  LogCapture* _outer = nullptr;
  QStringList _ignored;
  QtMessageHandler _previous = nullptr;
  QList<Line> _lines;
};

}  // namespace tavoro::test
