// A stand-in app library for the runner's tests. It records what the engine hands it and
// reports its first frame, optionally late:
//   TAVORO_TEST_ARGS_FILE      receives the entry point's arguments, one JSON array
//   TAVORO_TEST_FRAME_DELAY_MS delays the first frame
//   TAVORO_TEST_FRAME_FILE     is written just before the first frame is reported
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTimer>

#include "tavoro/engine/engine.h"

namespace {

void writeFile(const QByteArray& path, const QByteArray& content) {
  if (path.isEmpty()) return;
  QFile file(QString::fromLocal8Bit(path));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
}

void showFirstFrame(tavoro::engine::AppHost* host) {
  auto* label = new QLabel(QStringLiteral("test app"));
  label->setObjectName(QStringLiteral("test_app_root"));
  host->setRootView(label);
  // Written before the report, so that a window mapped by the report always finds the file there.
  writeFile(qgetenv("TAVORO_TEST_FRAME_FILE"), "frame\n");
  host->firstFrameReady();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void tavoro_entry_main(
    tavoro::engine::AppHost* host, const std::vector<std::string>* arguments) {
  QJsonArray list;
  for (const auto& a : *arguments) list.append(QString::fromUtf8(a.data(), qsizetype(a.size())));
  writeFile(qgetenv("TAVORO_TEST_ARGS_FILE"), QJsonDocument(list).toJson(QJsonDocument::Compact));

  const int delay = qEnvironmentVariableIntValue("TAVORO_TEST_FRAME_DELAY_MS");
  if (delay > 0)
    QTimer::singleShot(delay, host->view(), [host] { showFirstFrame(host); });
  else
    showFirstFrame(host);
}
