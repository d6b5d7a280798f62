// Test classes of one area are built into one program (tests/<area>/tavoro_<area>_tests); each
// test file registers its class under the file's name, and the program runs the one class named
// first on its command line (test_main.cpp):
//
//   TAVORO_TEST_MAIN(MyTest)           under a QApplication (QGuiApplication without widgets)
//   TAVORO_TEST_GUILESS_MAIN(MyTest)   under a QCoreApplication
//   TAVORO_TEST_APPLESS_MAIN(MyTest)   with no application object
//   TAVORO_TEST_OWN_MAIN(runMyTest)    int runMyTest(int argc, char** argv) makes its own
//
// They stand where QTEST_MAIN and its kin stood and set up the class as those do. The area's
// files are compiled together, so a file's helpers at namespace scope must not share a name with
// another file's of the same area.
#pragma once

#include <QtTest/qtest.h>

namespace tavoro::test {

// The application object the runner makes before the test object.
enum class TestApp { Widgets, Gui, Core, None };

struct TestRegistration {
  const char* file;    // the test source's path; its base name is the test's name
  TestApp app;
  void (*beforeApp)();  // runs before the application object is made (the class's initMain())
  int (*run)(int argc, char** argv);
};

bool registerTest(const TestRegistration& registration);

// Runs on the QApplication the runner makes, before the test object: the programs built with the
// kit give it the kit's keyboard conventions, as the app's start-up does (kit_app_setup.cpp).
bool setWidgetsAppSetup(void (*setup)());

}  // namespace tavoro::test

#define TAVORO_TEST_CONCAT_(a, b) a##b
#define TAVORO_TEST_CONCAT(a, b) TAVORO_TEST_CONCAT_(a, b)

#define TAVORO_TEST_REGISTER_(TestObject, testApp)                                                     \
  namespace {                                                                                          \
  const bool TAVORO_TEST_CONCAT(tavoroTestRegistered_, __COUNTER__) = ::tavoro::test::registerTest( \
      {__FILE__, testApp, &QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>,            \
       [](int argc, char** argv) {                                                                     \
         TestObject tc;                                                                                \
         QTEST_SET_MAIN_SOURCE_PATH                                                                    \
         return QTest::qExec(&tc, argc, argv);                                                         \
       }});                                                                                            \
  }

// As QTEST_MAIN, the application type follows the Qt modules the program is built with.
#if defined(QT_WIDGETS_LIB)
#define TAVORO_TEST_GUI_APP_ ::tavoro::test::TestApp::Widgets
#elif defined(QT_GUI_LIB)
#define TAVORO_TEST_GUI_APP_ ::tavoro::test::TestApp::Gui
#else
#define TAVORO_TEST_GUI_APP_ ::tavoro::test::TestApp::Core
#endif

#define TAVORO_TEST_MAIN(TestObject) TAVORO_TEST_REGISTER_(TestObject, TAVORO_TEST_GUI_APP_)
#define TAVORO_TEST_GUILESS_MAIN(TestObject) \
  TAVORO_TEST_REGISTER_(TestObject, ::tavoro::test::TestApp::Core)
#define TAVORO_TEST_APPLESS_MAIN(TestObject) \
  TAVORO_TEST_REGISTER_(TestObject, ::tavoro::test::TestApp::None)

#define TAVORO_TEST_OWN_MAIN(runFunction)                                                              \
  namespace {                                                                                          \
  const bool TAVORO_TEST_CONCAT(tavoroTestRegistered_, __COUNTER__) = ::tavoro::test::registerTest( \
      {__FILE__, ::tavoro::test::TestApp::None, [] {}, &runFunction});                                \
  }
