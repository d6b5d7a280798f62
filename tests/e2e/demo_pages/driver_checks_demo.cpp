// "driver_checks": a target for each of the automation driver's commands, and a status line
// ("demo_status") that says what the last one received. The driver's own end-to-end test
// walks through it.
#include <QAbstractListModel>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantMap>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/detached_task.h"
#include "app/helpers/file_picker.h"
#include "demo_page_registry.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro::e2e {

namespace {

constexpr int kRows = 300;
constexpr int kRowWidth = 240;
constexpr int kRowHeight = 32;
constexpr int kZonesRole = ListRoles::clickZones;

// Gives bare file names without their folders. Remote URLs are skipped, and a null or URL-less
// mime object gives an empty list, which the drop target reads as nothing to accept.
QStringList localFileNames(const QMimeData* mime) {
  QStringList names;
  if (!mime || !mime->hasUrls()) return names;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) names << QFileInfo(url.toLocalFile()).fileName();
  }
  return names;
}

// Painted rows with an automation id and a human accessible text, each with an "open" and a
// "remove" zone.
class DemoRowsModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // The list is flat: a valid parent is itself a row, and rows have no children.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole: return QStringLiteral("Row %1").arg(index.row());
      case ListRoles::automationId: return QStringLiteral("demo_row_%1").arg(index.row());
      case Qt::AccessibleTextRole: return QStringLiteral("Demo row %1").arg(index.row());
      case Qt::SizeHintRole: return QSize(kRowWidth, kRowHeight);
      case kZonesRole:
        // The rectangles are relative to the row's own top left corner, and the page's event
        // filter tests them in those coordinates. QRect takes x, y, width and height, so "open"
        // covers x 0 to 159 and "remove" covers x 160 to 239, with no pixel in both.
        return QVariantMap{{QStringLiteral("open"), QRect(0, 0, 160, kRowHeight)},
                           {QStringLiteral("remove"), QRect(160, 0, kRowWidth - 160, kRowHeight)}};
      default: return {};
    }
  }

  QHash<int, QByteArray> roleNames() const override {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // Added to the inherited names, so the standard roles keep theirs.
    names.insert(kZonesRole, "zones");
    return names;
  }
};

class DriverChecksPage : public QWidget {
 public:
  explicit DriverChecksPage(QWidget* parent);
  void report(const QString& text) { _status->setText(text); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* _status;
  QListView* _list;
  // Viewport position of the latest left or other button press; the release is measured from it to
  // tell a click from a drag.
  QPoint _pressedAt;
};

class DoubleClickTarget : public QFrame {
 public:
  explicit DoubleClickTarget(DriverChecksPage* page) : QFrame(page), _page(page) {
    setObjectName(QStringLiteral("demo_double_click"));
    setFrameShape(QFrame::Box);
    setMinimumHeight(40);
  }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    _page->report(QStringLiteral("double-clicked"));
    event->accept();
  }

 private:
  // The page is also this frame's Qt parent and deletes it, so the frame does not outlive what it
  // points to.
  DriverChecksPage* _page;
};

class DropTarget : public QLabel {
 public:
  explicit DropTarget(DriverChecksPage* page) : QLabel(QStringLiteral("Drop files here"), page), _page(page) {
    setObjectName(QStringLiteral("demo_drop"));
    setFrameShape(QFrame::Box);
    setMinimumHeight(40);
    // Qt sends drag and drop events only to widgets that have this switched on.
    setAcceptDrops(true);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    // A drag without a local file is not accepted here, so it does not go on to a drop on this
    // label.
    if (!localFileNames(event->mimeData()).isEmpty()) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (!localFileNames(event->mimeData()).isEmpty()) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    _page->report(QStringLiteral("dropped ") + localFileNames(event->mimeData()).join(QStringLiteral(", ")));
    event->acceptProposedAction();
  }

 private:
  DriverChecksPage* _page;
};

// Asks the app's file picker for a picture, as the app's image fields do.
QCoro::Task<void> choosePicture(QPointer<DriverChecksPage> page) {
  // The page is held by QPointer because it can be destroyed while the picker is open and this
  // coroutine is suspended.
  const std::optional<QString> path = co_await FilePicker::current().openImageFile();
  if (!page) co_return;
  // An empty optional is reported too, so the status line changes whether or not a path came back.
  page->report(path ? QStringLiteral("picked ") + *path : QStringLiteral("picked nothing"));
}

DriverChecksPage::DriverChecksPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("driver_checks_demo"));
  auto* layout = new QVBoxLayout(this);

  _status = new QLabel(QStringLiteral("ready"), this);
  _status->setObjectName(QStringLiteral("demo_status"));
  layout->addWidget(_status);

  for (const char* name : {"demo_first", "demo_second"}) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    layout->addWidget(field);
  }
  auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this);
  // Limits the shortcut to times when the page or one of its children has the focus; the same keys
  // pressed elsewhere in the window do not reach it.
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(shortcut, &QShortcut::activated, this, [this] { report(QStringLiteral("shortcut Ctrl+K")); });

  layout->addWidget(new DoubleClickTarget(this));
  layout->addWidget(new DropTarget(this));

  auto* choose = new QPushButton(QStringLiteral("Choose a picture"), this);
  choose->setObjectName(QStringLiteral("demo_choose_picture"));
  connect(choose, &QPushButton::clicked, this, [this] {
    // The click handler returns at once, and the task reports to the status line when the picker
    // has answered.
    runDetached(choosePicture(QPointer<DriverChecksPage>(this)), QStringLiteral("choosing a picture"));
  });
  layout->addWidget(choose);

  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("demo_list"));
  // Lets the view measure one row and reuse the result, which holds because the model gives the
  // same size hint for every row. Rows of differing height would need this removed.
  _list->setUniformItemSizes(true);
  // setModel() does not take ownership, so the list is made the model's parent and deletes it.
  _list->setModel(new DemoRowsModel(_list));
  // Mouse events of a scroll area arrive at its viewport, so a filter on the list itself would not
  // see the clicks.
  _list->viewport()->installEventFilter(this);
  layout->addWidget(_list, 1);
}

// A click on a row says which row and which of its zones it hit; a drag says how far it went.
bool DriverChecksPage::eventFilter(QObject* watched, QEvent* event) {
  // Every path returns false, so the filter only watches and the list still handles its own
  // presses, releases and selection.
  if (watched != _list->viewport()) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    _pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    return false;
  }
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
  // Manhattan length adds the horizontal and vertical distances. A press at 10,10 released at
  // 14,15 gives 4 + 5 = 9 and reports "dragged 4,5"; released at 14,14 it gives 8 and still counts
  // as a click.
  if ((position - _pressedAt).manhattanLength() > 8) {
    const QPoint moved = position - _pressedAt;
    report(QStringLiteral("dragged %1,%2").arg(moved.x()).arg(moved.y()));
    return false;
  }
  // A release where there is no row leaves the status text as it was.
  const QModelIndex index = _list->indexAt(position);
  if (!index.isValid()) return false;
  // visualRect() is in viewport coordinates and follows scrolling, so the subtraction gives the
  // point within the row. With the row's top left at 0,96, a release at 200,100 becomes 200,4,
  // which lies in "remove".
  const QPoint inRow = position - _list->visualRect(index).topLeft();
  QString text = QStringLiteral("clicked ") + index.data(ListRoles::automationId).toString();
  const QVariantMap zones = index.data(kZonesRole).toMap();
  // A point outside both rectangles adds no zone, leaving just the row, as in "clicked
  // demo_row_3". A hit in the right part gives "clicked demo_row_3 in remove".
  for (auto zone = zones.cbegin(); zone != zones.cend(); ++zone) {
    if (zone.value().toRect().contains(inRow)) text += QStringLiteral(" in ") + zone.key();
  }
  report(text);
  return false;
}

// Constructing this object is what adds the page to the registry; nothing else refers to it by
// name.
const DemoPageRegistration driverChecks{QStringLiteral("driver_checks"),
                                        [](QWidget* parent) { return new DriverChecksPage(parent); }};

}  // namespace

}  // namespace tavoro::e2e
