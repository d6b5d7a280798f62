// The smallest Qt Widgets program with a window like the runner's: 1280 x 720 at (10, 10). With
// TAVORO_TRACE_FIRST_PAINT set it prints the monotonic clock at its first paint, as the engine does.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (_painted || qEnvironmentVariableIsEmpty("TAVORO_TRACE_FIRST_PAINT")) return;
    _painted = true;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "tavoro-first-paint %lld\n",
                 static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fflush(stderr);
  }

 private:
  bool _painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setGeometry(10, 10, 1280, 720);
  window.show();
  return app.exec();
}
