// What the table append benchmarks share: the paint watch on a strip at the bottom of a viewport,
// one append measured from its reply leaving the server to that strip painted with the new rows,
// the appends of a page's data table scrolled to its end (the table asking for the next page
// itself, its spinner row in view), and a bare QTableView over a QStandardItemModel appending the
// same pages from the same server the same way (an empty row standing for the spinner row while a
// page is on its way).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

#include "bench_app.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/app_data_table_model.h"

namespace tavoro::bench {

inline constexpr int kAppendStripPx = 8;

// Notes when the watched viewport has finished a paint that covers `target`.
class AppendPaintApp : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  QObject* watched = nullptr;
  QRect target;
  qint64 paintDoneNs = -1;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool counts = receiver == watched && event->type() == QEvent::Paint &&
                        (static_cast<QPaintEvent*>(event)->region() & target) == QRegion(target);
    const bool result = QApplication::notify(receiver, event);
    if (counts) paintDoneNs = clock.nsecsElapsed();
    return result;
  }
};

struct AppendTiming {
  double toPaintMs = -1;  // the reply to the paint showing the new rows
  double toModelMs = -1;  // the reply to the model's last change
};

// Runs `change` (which asks for the next page) and waits (10 s at most) for the reply, the model's
// change after it, `rows` rows in it and a paint of the viewport's bottom strip after that, which
// must show one of the `perPage` new rows.
template <typename Change, typename Rows>
AppendTiming measureAppend(AppendPaintApp& app, const qint64& replyLeftNs, QAbstractItemView* view, int rows, int perPage,
                           Rows rowCount, Change change) {
  qint64 modelChangedNs = -1;
  app.paintDoneNs = -1;
  app.watched = view->viewport();
  const QSize viewport = view->viewport()->size();
  app.target = QRect(0, viewport.height() - kAppendStripPx, viewport.width(), kAppendStripPx);
  QObject hook;
  auto changed = [&] {
    if (replyLeftNs >= 0) modelChangedNs = app.clock.nsecsElapsed();
  };
  QAbstractItemModel* model = view->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, &hook, changed);
  change();
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 2);
    if (modelChangedNs >= 0 && app.paintDoneNs > modelChangedNs && rowCount() >= rows) break;
  }
  app.watched = nullptr;
  if (replyLeftNs < 0 || modelChangedNs < 0 || app.paintDoneNs <= modelChangedNs) return {};
  const int atStrip = view->indexAt(QPoint(4, viewport.height() - kAppendStripPx / 2)).row();
  if (atStrip < rows - perPage) {
    std::fprintf(stderr, "the row at the bottom is %d, not one of the new rows from %d\n", atStrip, rows - perPage);
    return {};
  }
  return {double(app.paintDoneNs - replyLeftNs) / 1e6, double(modelChangedNs - replyLeftNs) / 1e6};
}

struct AppendSamples {
  MsSamples toPaint;
  MsSamples toModel;
  int askedByTheView = 0;  // appends the table asked for itself once scrolled to its end
};

// `warmUps` unmeasured and then `appends` measured appends of `perPage` rows to the data table
// whose body is `body`: each time the body is scrolled to its end, so the table asks `ctrl` for
// the next page itself (the bench asks only when it did not), and scrolled to the end again once
// the spinner row came. The server answers `path` with the pages; `replyLeftNs` is set when it
// answered. False (with a line on stderr) when an append was not painted.
inline bool appendTablePages(AppendPaintApp& app, qint64& replyLeftNs, test::FakeRestServer& server, const QByteArray& path,
                             PaginatedListControllerBase* ctrl, QObject* context, DatatableBody* body, int perPage,
                             int warmUps, int appends, AppendSamples& out) {
  const auto shown = [body] { return body->tableModel()->dataRowCount(); };
  const auto spinnerShown = [body] { return body->model()->rowCount() > body->tableModel()->dataRowCount(); };
  for (int i = -warmUps; i < appends; ++i) {
    const int rows = shown() + perPage;
    replyLeftNs = -1;
    const int requestsBefore = server.hits("POST", path);
    const AppendTiming t = measureAppend(app, replyLeftNs, body, rows, perPage, shown, [&] {
      QScrollBar* bar = body->verticalScrollBar();
      bar->setValue(bar->maximum());
      if (server.hits("POST", path) == requestsBefore && !ctrl->isLoadingMore()) {
        ctrl->startLoadMore(context);
      } else if (i >= 0) {
        ++out.askedByTheView;
      }
      QElapsedTimer wait;
      wait.start();
      while (!spinnerShown() && replyLeftNs < 0 && wait.elapsed() < 30) QApplication::processEvents(QEventLoop::AllEvents, 1);
      body->refreshGeometry();
      bar->setValue(bar->maximum());
    });
    if (t.toPaintMs < 0) {
      std::fprintf(stderr, "append %d was not painted after its reply\n", i);
      return false;
    }
    if (i >= 0) {
      out.toPaint.ms.push_back(t.toPaintMs);
      out.toModel.ms.push_back(t.toModelMs);
    }
    settle(5);
  }
  return true;
}

// The bare side: a QTableView in its own shown 1366 x 768 window, of the measured body's size,
// row height and column widths, over a model that `fetch` fills a page at a time from `url` (POST
// {"page", "limit"}), each page's reply made into rows by `rowsOf` (given the reply's "data").
class BareAppendTable {
 public:
  using RowsOf = std::function<QList<QList<QStandardItem*>>(const Json& pageData)>;

  BareAppendTable(QString url, int perPage, RowsOf rowsOf, const QStringList& headers, QSize bodySize, int rowHeight,
                  const QList<int>& widths)
      : _url(std::move(url)), _perPage(perPage), _rowsOf(std::move(rowsOf)) {
    window = benchWindow("bare table", QSize(1366, 768));
    model = new QStandardItemModel(window);
    model->setHorizontalHeaderLabels(headers);
    view = new QTableView();
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setModel(model);
    view->setFixedSize(bodySize);
    for (int c = 0; c < widths.size(); ++c) view->setColumnWidth(c, widths.at(c));
    window->layout()->addWidget(view);
    window->show();
    settle(20);
  }
  ~BareAppendTable() { delete window; }

  // Page `page`: a row for the spinner while it is on its way (once rows show), then its rows in
  // that row's place.
  void fetch(int page) {
    _loading = true;
    _spinnerRow = model->rowCount() > 0;
    if (_spinnerRow) model->appendRow(new QStandardItem());
    QNetworkRequest request{QUrl(_url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray payload = QByteArray::fromStdString(Json{{"page", page}, {"limit", _perPage}}.dump());
    QNetworkReply* reply = _network.post(request, payload);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
      const QByteArray bytes = reply->readAll();
      reply->deleteLater();
      const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
      int at = model->rowCount() - (_spinnerRow ? 1 : 0);
      for (const QList<QStandardItem*>& row : _rowsOf(json["data"])) model->insertRow(at++, row);
      if (_spinnerRow) model->removeRow(at);
      _spinnerRow = false;
      _loading = false;
    });
  }

  // Pages 1 to `pages`, one after the other.
  void loadPages(int pages) {
    for (int page = 1; page <= pages; ++page) {
      fetch(page);
      while (_loading) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    settle(20);
  }

  // As `appendTablePages`, the pages from `firstPage` on, the view scrolled to its end around each.
  bool appendPages(AppendPaintApp& app, qint64& replyLeftNs, int firstPage, int warmUps, int appends, AppendSamples& out) {
    const auto rowCount = [this] { return model->rowCount(); };
    for (int i = -warmUps; i < appends; ++i) {
      const int rows = model->rowCount() + _perPage;
      replyLeftNs = -1;
      const AppendTiming t = measureAppend(app, replyLeftNs, view, rows, _perPage, rowCount, [&] {
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum());
        fetch(firstPage + warmUps + i);
        QApplication::processEvents();  // the view's layout takes the spinner's row
        bar->setValue(bar->maximum());
      });
      if (t.toPaintMs < 0) {
        std::fprintf(stderr, "bare append %d was not painted after its reply\n", i);
        return false;
      }
      if (i >= 0) {
        out.toPaint.ms.push_back(t.toPaintMs);
        out.toModel.ms.push_back(t.toModelMs);
      }
      settle(5);
    }
    return true;
  }

  QWidget* window = nullptr;
  QStandardItemModel* model = nullptr;
  QTableView* view = nullptr;

 private:
  QString _url;
  int _perPage;
  RowsOf _rowsOf;
  QNetworkAccessManager _network;
  bool _loading = false;
  bool _spinnerRow = false;
};

// Each append's figures on both sides, then the medians, worsts and ratios with the target.
inline void printAppendComparison(const char* name, const AppendSamples& ours, const AppendSamples& bare,
                                  const char* target) {
  std::printf("each append, reply -> painted ms (the model's change):\n  table:");
  for (size_t i = 0; i < ours.toPaint.ms.size(); ++i) std::printf(" %.1f(%.1f)", ours.toPaint.ms[i], ours.toModel.ms[i]);
  std::printf("\n  bare: ");
  for (size_t i = 0; i < bare.toPaint.ms.size(); ++i) std::printf(" %.1f(%.1f)", bare.toPaint.ms[i], bare.toModel.ms[i]);
  std::printf("\nreply -> new rows painted     median ms   worst ms\n");
  std::printf("  %-27s%10.2f%11.2f\n", name, ours.toPaint.median(), ours.toPaint.worst());
  std::printf("  %-27s%10.2f%11.2f\n", "bare QTableView", bare.toPaint.median(), bare.toPaint.worst());
  std::printf("of which up to the model's change: table %.2f / %.2f ms, bare %.2f / %.2f ms (median / worst)\n",
              ours.toModel.median(), ours.toModel.worst(), bare.toModel.median(), bare.toModel.worst());
  std::printf("  %-27s%9.2fx%10.2fx   (target: %s)\n", "ratio", ours.toPaint.median() / bare.toPaint.median(),
              ours.toPaint.worst() / bare.toPaint.worst(), target);
}

}  // namespace tavoro::bench
