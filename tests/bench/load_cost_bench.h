// What the paged-load benchmarks share: the CPU time and memory growth of one side's load (ours or
// the bare view), each side measured in a process of its own so that neither inherits the other's
// caches, heap or warm code; the parent runs the sides in the order ours, bare, bare, ours and
// prints each run and the ratio of the means.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QProcess>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include <functional>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "list_scroll_bench.h"
#include "table_scroll_bench.h"

namespace tavoro::bench {

// The whole process's CPU time (every thread: the UI, the fake server on it, Qt's network threads).
inline double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The bytes the allocator has handed out and not had back, in KiB.
inline double heapInUseKiB() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / 1024.0;
}

struct LoadCost {
  double cpuMs = 0;        // process
  double uiCpuMs = 0;      // the UI thread
  double residentKiB = 0;  // growth of the resident set
  double heapKiB = 0;      // growth of the heap in use
};

// Started at construction; `cost()` is what the process spent since.
class LoadMeter {
 public:
  LoadMeter() : _cpu(processCpuMs()), _ui(threadCpuMs()), _resident(residentKiB()), _heap(heapInUseKiB()) {}
  LoadCost cost() const {
    return {processCpuMs() - _cpu, threadCpuMs() - _ui, residentKiB() - _resident, heapInUseKiB() - _heap};
  }

 private:
  double _cpu;
  double _ui;
  double _resident;
  double _heap;
};

// The line a side's process prints for its parent.
inline void printLoadCost(const LoadCost& cost) {
  std::printf("load-cost %.3f %.3f %.1f %.1f\n", cost.cpuMs, cost.uiCpuMs, cost.residentKiB, cost.heapKiB);
  std::fflush(stdout);
}

// Runs this program with `--load ours` and `--load bare` (plus `extra`) in the order ours, bare,
// bare, ours, and prints each run and the ratios of the means. False when a side failed.
inline bool compareLoadCosts(const char* what, const QStringList& extra) {
  std::vector<LoadCost> ours;
  std::vector<LoadCost> bare;
  std::printf("%s: each side in a fresh process, in the order ours, bare, bare, ours\n", what);
  std::printf("%-16s%14s%14s%14s%14s\n", "side", "CPU ms", "UI CPU ms", "+RSS MiB", "+heap MiB");
  for (const char* side : {"ours", "bare", "bare", "ours"}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--load"), QString::fromLatin1(side)} + extra);
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
      std::fprintf(stderr, "the %s load failed\n", side);
      return false;
    }
    LoadCost cost;
    bool found = false;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
      if (!line.startsWith("load-cost ")) continue;
      found = std::sscanf(line.constData(), "load-cost %lf %lf %lf %lf", &cost.cpuMs, &cost.uiCpuMs, &cost.residentKiB,
                          &cost.heapKiB) == 4;
    }
    if (!found) {
      std::fprintf(stderr, "the %s load reported nothing\n", side);
      return false;
    }
    (qstrcmp(side, "ours") == 0 ? ours : bare).push_back(cost);
    std::printf("%-16s%14.1f%14.1f%14.2f%14.2f\n", side, cost.cpuMs, cost.uiCpuMs, cost.residentKiB / 1024.0,
                cost.heapKiB / 1024.0);
  }
  const auto mean = [](const std::vector<LoadCost>& runs, double LoadCost::*field) {
    double sum = 0;
    for (const LoadCost& c : runs) sum += c.*field;
    return sum / double(runs.size());
  };
  std::printf("%-16s%13.2fx%13.2fx%13.2fx%13.2fx   (target: within 2x)\n", "ratio of means",
              mean(ours, &LoadCost::cpuMs) / mean(bare, &LoadCost::cpuMs),
              mean(ours, &LoadCost::uiCpuMs) / mean(bare, &LoadCost::uiCpuMs),
              mean(ours, &LoadCost::residentKiB) / mean(bare, &LoadCost::residentKiB),
              mean(ours, &LoadCost::heapKiB) / mean(bare, &LoadCost::heapKiB));
  std::fflush(stdout);
  return true;
}

// One row of the bare side: its texts, one per column, and the address of its first cell's
// thumbnail (none: no picture).
struct BareRow {
  QStringList texts;
  QString thumbnailUrl;
};

// What the bare side of a paged load asks and shows: `pages` POSTs of `body(page)` to `url`, one at
// a time (the next once the last has landed), each reply's rows (`rowsOf`) turned into texts
// (`rowOf`) and appended to a QStandardItemModel under a QTableView of the measured table's
// geometry, thumbnails fetched once per address and shown 36 px as decorations.
struct BarePagedLoad {
  QString url;
  int pages = 0;
  int rows = 0;  // the rows every page together hold
  std::function<QJsonObject(int page)> body;
  std::function<QJsonArray(const QJsonDocument&)> rowsOf = [](const QJsonDocument& reply) {
    return reply["data"]["data"].toArray();
  };
  std::function<BareRow(const QJsonObject&)> rowOf;
  QStringList labels;
};

// The bare side's load, measured from opening the view to every row and thumbnail shown; prints
// its cost for the parent (0) or says what it showed (1).
inline int runBarePagedLoad(const BarePagedLoad& load, QSize viewSize, int rowHeight, const QList<int>& widths) {
  const LoadMeter meter;
  auto* model = new QStandardItemModel();
  model->setHorizontalHeaderLabels(load.labels);
  QWidget* window = nullptr;
  showBareTable(model, viewSize, rowHeight, widths, &window);
  QNetworkAccessManager network;
  QHash<QString, QPixmap> thumbnails;
  QHash<QString, QList<int>> waiting;  // the rows whose thumbnail is on its way
  const auto fetchThumbnail = [&](const QString& url) {
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    QObject::connect(reply, &QNetworkReply::finished, model, [&, reply, url] {
      reply->deleteLater();
      QPixmap picture;
      picture.loadFromData(reply->readAll());
      picture = picture.scaled(36, 36, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      thumbnails.insert(url, picture);
      for (int row : waiting.take(url)) model->item(row, 0)->setData(picture, Qt::DecorationRole);
    });
  };
  int page = 0;
  bool asking = false;
  QElapsedTimer loading;
  loading.start();
  while ((model->rowCount() < load.rows || !waiting.isEmpty()) && page <= load.pages && loading.elapsed() < 300000) {
    if (!asking && model->rowCount() < load.rows) {
      asking = true;
      QNetworkRequest request{QUrl(load.url)};
      request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
      QNetworkReply* reply = network.post(request, QJsonDocument(load.body(++page)).toJson(QJsonDocument::Compact));
      QObject::connect(reply, &QNetworkReply::finished, model, [&, reply] {
        reply->deleteLater();
        for (const QJsonValue& value : load.rowsOf(QJsonDocument::fromJson(reply->readAll()))) {
          const BareRow row = load.rowOf(value.toObject());
          QList<QStandardItem*> items;
          for (const QString& text : row.texts) items << new QStandardItem(text);
          if (!row.thumbnailUrl.isEmpty() && !items.isEmpty()) {
            if (const auto kept = thumbnails.constFind(row.thumbnailUrl); kept != thumbnails.constEnd()) {
              items.first()->setData(*kept, Qt::DecorationRole);
            } else {
              if (!waiting.contains(row.thumbnailUrl)) fetchThumbnail(row.thumbnailUrl);
              waiting[row.thumbnailUrl] << model->rowCount();
            }
          }
          model->appendRow(items);
        }
        asking = false;
      });
    }
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
  const LoadCost cost = meter.cost();
  const int shown = model->rowCount();
  delete window;
  delete model;
  if (shown < load.rows) {
    std::fprintf(stderr, "the bare table shows %d rows\n", shown);
    return 1;
  }
  printLoadCost(cost);
  return 0;
}

// "W H rowHeight w1,w2,..." for the bare side's process (`compareLoadCosts`' `extra`), and back.
inline QStringList tableGeometryArgs(QSize viewSize, int rowHeight, const QList<int>& widths) {
  QStringList parts;
  for (int w : widths) parts << QString::number(w);
  return {QString::number(viewSize.width()), QString::number(viewSize.height()), QString::number(rowHeight),
          parts.join(QLatin1Char(','))};
}

// The geometry `tableGeometryArgs` passed: the arguments after `--load SIDE`.
inline TableGeometry tableGeometryFromArgs() {
  const QStringList args = QCoreApplication::arguments().mid(3);
  TableGeometry geometry{QSize(args.value(0).toInt(), args.value(1).toInt()), args.value(2).toInt(), {}};
  for (const QString& w : args.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) geometry.widths << w.toInt();
  return geometry;
}

// The value after `--load` on the command line, or empty.
inline QString loadSide(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (qstrcmp(argv[i], "--load") == 0) return QString::fromLatin1(argv[i + 1]);
  return {};
}

}  // namespace tavoro::bench
