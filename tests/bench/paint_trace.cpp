// Preloaded (LD_PRELOAD) into the real bundle by the start-up benchmarks: with
// TAVORO_TRACE_PAINT_OF set to an objectName, the first paint of a widget of that name prints
// "tavoro-paint <name> <monotonic ns>" on standard error. It links only what the bundle loads
// anyway, so the measured start-up is the product's own.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

class PaintTrace : public QObject {
 public:
  explicit PaintTrace(QString name) : _name(std::move(name)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!_done && event->type() == QEvent::Paint && watched->objectName() == _name) {
      _done = true;
      timespec ts{};
      clock_gettime(CLOCK_MONOTONIC, &ts);
      std::fprintf(stderr, "tavoro-paint %s %lld\n", qPrintable(_name),
                   static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
      std::fflush(stderr);
      QTimer::singleShot(0, this, [this] { qApp->removeEventFilter(this); });
    }
    return false;
  }

 private:
  QString _name;
  bool _done = false;
};

void startTrace() {
  const QString traced = qEnvironmentVariable("TAVORO_TRACE_PAINT_OF");
  if (!traced.isEmpty()) qApp->installEventFilter(new PaintTrace(traced));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startTrace)
