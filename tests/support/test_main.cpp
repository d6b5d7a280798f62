// The main of every area's test program: `tavoro_<area>_tests <test> [QtTest options]` runs the
// test class registered under <test> (its file's name) under the application object it asks for,
// as its own program did before the area's tests were built together.
#include "test_registry.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <type_traits>
#include <vector>

namespace tavoro::test {
namespace {

std::vector<TestRegistration>& registrations() {
  static std::vector<TestRegistration> all;
  return all;
}

void (*&widgetsAppSetup())() {
  static void (*setup)() = nullptr;
  return setup;
}

QByteArray testName(const char* file) {
  QByteArray name(file);
  name = name.mid(name.lastIndexOf('/') + 1);
  const qsizetype dot = name.lastIndexOf('.');
  return dot > 0 ? name.left(dot) : name;
}

int usage(const char* program, const char* problem) {
  std::fprintf(stderr, "%s\nUsage: %s <test> [QtTest options]\nTests:\n", problem, program);
  for (const TestRegistration& r : registrations()) std::fprintf(stderr, "  %s\n", testName(r.file).constData());
  return 2;
}

template <typename Application>
int runUnder(const TestRegistration& test, int argc, char** argv) {
  Application app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  if constexpr (std::is_same_v<Application, QApplication>) {
    QTEST_DISABLE_KEYPAD_NAVIGATION
    if (widgetsAppSetup()) widgetsAppSetup()();
  }
  return test.run(argc, argv);
}

}  // namespace

bool registerTest(const TestRegistration& registration) {
  registrations().push_back(registration);
  return true;
}

bool setWidgetsAppSetup(void (*setup)()) {
  widgetsAppSetup() = setup;
  return true;
}

}  // namespace tavoro::test

int main(int argc, char** argv) {
  using namespace tavoro::test;
  if (argc < 2 || argv[1][0] == '-') return usage(argv[0], "No test named.");
  const TestRegistration* test = nullptr;
  for (const TestRegistration& r : registrations())
    if (testName(r.file) == argv[1]) test = &r;
  if (!test) return usage(argv[0], (QByteArray("No test named ") + argv[1] + '.').constData());

  // The test sees itself as the program it names: the application name (and so the settings,
  // data and cache folders the app derives from it) and the test log's program name stay the
  // test's own, as when every test was its own program.
  QByteArray program(argv[0]);
  program = program.left(program.lastIndexOf('/') + 1) + argv[1];
  std::vector<char*> args{program.data()};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  int testArgc = int(args.size()) - 1;
  char** testArgv = args.data();

  test->beforeApp();
  switch (test->app) {
    case TestApp::Widgets:
      return runUnder<QApplication>(*test, testArgc, testArgv);
    case TestApp::Gui:
      return runUnder<QGuiApplication>(*test, testArgc, testArgv);
    case TestApp::Core:
      return runUnder<QCoreApplication>(*test, testArgc, testArgv);
    case TestApp::None:
      break;
  }
  return test->run(testArgc, testArgv);
}
