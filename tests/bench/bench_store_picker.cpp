// The store picker with 10,000 stores at 1366 x 768, scrolled from top to bottom, beside a bare
// QListView of the same size whose delegate paints the same tile (card, icon, two texts) from a
// QStandardItemModel: the median and worst frame and the memory per 1,000 rows of each. A frame
// is one scroll step of 60 px (a wheel notch of the list) and a paint of the whole list as it then
// stands, flushed to the display: the stricter case (a scroll on its own repaints only the strip
// that came into view).
// Not a test: scripts/bench-store-picker builds it and runs it under Xvfb.
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QVBoxLayout>


#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/services/socket_service.h"
#include "app/services/theme_service.h"
#include "await_task.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/store_selection/store_selection_list_model.h"
#include "screens/admin/store_selection/store_selection_screen.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kStores = 10000;

QString storeName(int i) { return QStringLiteral("Reyes Mart — Branch %1").arg(i); }
QString storeAddress(int i) { return QStringLiteral("%1 Rizal Avenue, Quezon City").arg(100 + i % 900); }

// The yardstick: what a plain delegate over a plain model paints for the same tile.
class BareTileDelegate : public QStyledItemDelegate {
 public:
  explicit BareTileDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    _name.setPixelSize(15);
    _name.setWeight(QFont::DemiBold);
    _subtitle.setPixelSize(12);
    _icon = AppIcons::pixmap(AppIcon::store, 22, QColor(0x1B, 0x44, 0x44), 1.0);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), 82};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect tile = option.rect.adjusted(0, 0, 0, -8);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QColor(0xE2, 0xE8, 0xF0));
    p->setBrush(Qt::white);
    p->drawRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const QRect avatar(tile.left() + 17, tile.top() + 17, 40, 40);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x1B, 0x44, 0x44, 30));
    p->drawEllipse(avatar);
    p->drawPixmap(avatar.left() + 9, avatar.top() + 9, _icon);
    const QRect text(avatar.right() + 13, avatar.top(), tile.right() - avatar.right() - 60, 19);
    p->setFont(_name);
    p->setPen(QColor(0x1F, 0x29, 0x33));
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    p->setFont(_subtitle);
    p->setPen(QColor(0x6B, 0x72, 0x80));
    p->drawText(text.translated(0, 21), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::UserRole).toString());
    p->restore();
  }

 private:
  QFont _name;
  QFont _subtitle;
  QPixmap _icon;
};

QList<AuthStoreOption> stores(int count) {
  QList<AuthStoreOption> list;
  list.reserve(count);
  for (int i = 1; i <= count; ++i) {
    AuthStoreOption option;
    option.id = Id::ofInteger(i);
    option.name = storeName(i);
    option.address = storeAddress(i);
    option.effectiveModules = {QStringLiteral("pos")};
    list.append(option);
  }
  return list;
}

void appendItems(QStandardItemModel* model, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    auto* item = new QStandardItem(storeName(i));
    item->setData(storeAddress(i), Qt::UserRole);
    model->appendRow(item);
  }
}

// Runs the event loop until the picker's list shows that many rows.
bool waitForRows(StoreSelectionScreen* screen, int rows) {
  for (int i = 0; i < 400 && !(screen->listView()->isVisible() && screen->listModel()->rowCount() == rows); ++i)
    settle(1);
  settle();
  if (screen->listModel()->rowCount() == rows) return true;
  std::fprintf(stderr, "the picker did not list %d stores\n", rows);
  return false;
}


}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  AuthState& auth = Locator::instance().get<AuthState>();
  User user = User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
                                  {"role", Json{{"id", 1}, {"name", "admin"}}}});
  settle();

  // Memory per row is what the list grows by from two rows to 10,000, once each window is shown
  // and painted (so fonts, icons and the window's buffer are paid for before).

  // The picker: the stores come with the sign-in, so the page lists them without a request.
  ScrollResult picker{"store picker"};
  QWidget* pickerWindow = benchWindow("store picker", QSize(1366, 768));
  auth.login(QStringLiteral("tok"), false, {QStringLiteral("pos")}, stores(2), user);
  // No server here: the sign-in's socket would only retry in the background of the frames.
  Locator::instance().get<SocketService>().disconnectSocket();
  auto* screen = new StoreSelectionScreen(pickerWindow);
  pickerWindow->layout()->addWidget(screen);
  pickerWindow->show();
  if (!waitForRows(screen, 2)) return 1;
  const double pickerBefore = residentKiB();
  auth.login(QStringLiteral("tok"), false, {QStringLiteral("pos")}, stores(kStores), user);
  Locator::instance().get<SocketService>().disconnectSocket();
  test::awaitTask(screen->controller().loadStores(screen));
  if (!waitForRows(screen, kStores)) return 1;
  picker.memoryPerThousandKiB = (residentKiB() - pickerBefore) / (kStores / 1000.0);
  QListView* pickerView = screen->listView();
  const QSize viewSize = pickerView->size();
  scroll(pickerView, picker);
  pickerWindow->hide();

  // The bare view, as large as the picker's list, in a window of the same size.
  ScrollResult bare{"bare QListView"};
  auto* model = new QStandardItemModel(&app);
  appendItems(model, 1, 2);
  QWidget* bareWindow = benchWindow("bare list", QSize(1366, 768));
  auto* bareView = new QListView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->setItemDelegate(new BareTileDelegate(bareView));
  bareView->setModel(model);
  bareView->setFixedSize(viewSize);
  bareWindow->layout()->addWidget(bareView);
  bareWindow->layout()->setAlignment(bareView, Qt::AlignCenter);
  bareWindow->show();
  settle(20);
  const double bareBefore = residentKiB();
  model->clear();
  appendItems(model, 1, kStores);
  settle(20);
  bare.memoryPerThousandKiB = (residentKiB() - bareBefore) / (kStores / 1000.0);
  scroll(bareView, bare);

  std::printf("%d stores, list %dx%d in a 1366x768 window, %d px per frame\n", kStores, viewSize.width(),
              viewSize.height(), kScrollStep);
  std::printf("%-16s%8s%12s%12s%10s%16s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms",
              "worst CPU ms", "KiB/1000 rows");
  for (const ScrollResult& r : {picker, bare}) {
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f%16.1f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16,
                r.worstCpuMs, r.memoryPerThousandKiB);
  }
  std::printf("%-16s%8s%11.2fx%11.2fx%10s%15.2fx%15.2fx   (targets: no frame over 16 ms, within 1.5x)\n",
              "ratio", "", picker.medianMs / bare.medianMs, picker.worstMs / bare.worstMs, "",
              picker.worstCpuMs / bare.worstCpuMs, picker.memoryPerThousandKiB / std::max(1.0, bare.memoryPerThousandKiB));
  delete pickerWindow;
  delete bareWindow;
  return 0;
}
