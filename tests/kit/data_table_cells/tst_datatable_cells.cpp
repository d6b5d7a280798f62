#include "overlay_test_window.h"

#include "app/config/timings.h"
#include "../support/fake_rest_server.h"
#include "../support/screenshots.h"
#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "widgets/desktop/datatable/app_data_table_model.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_cell.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/catalog/product_thumbnail.h"

#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace tavoro;

namespace {

// A shown table of one row of painted cells on a window with an overlay layer.
struct CellTableFixture {
  test::OverlayTestWindow window{QSize(1000, 700)};
  QStandardItemModel model{1, 0};
  QTableView* view = nullptr;
  DatatableCellDelegate* delegate = nullptr;

  explicit CellTableFixture(const QList<DatatableCell>& cells, int columnWidth = 300) {
    model.setColumnCount(int(cells.size()));
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QStandardItem();
      item->setData(QVariant::fromValue(cells[c]), datatableCellRole);
      model.setItem(0, c, item);
    }
    view = new QTableView(window.window.get());
    view->setModel(&model);
    delegate = new DatatableCellDelegate(view);
    view->setItemDelegate(delegate);
    view->horizontalHeader()->setMinimumSectionSize(10);
    for (int c = 0; c < cells.size(); ++c) view->setColumnWidth(c, columnWidth);
    view->verticalHeader()->setDefaultSectionSize(56);
    view->setGeometry(20, 60, 900, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.window.get()));
  }
  QModelIndex cell(int column) const { return model.index(0, column); }
  QPoint centre(int column) const { return view->visualRect(cell(column)).center(); }
  void hover(QPoint viewportPos) {
    // Two moves, so a pointer already resting on the spot still reports a move.
    QTest::mouseMove(view->viewport(), viewportPos + QPoint(1, 0));
    QTest::mouseMove(view->viewport(), viewportPos);
  }
  void setCell(int column, const DatatableCell& value) {
    model.item(0, column)->setData(QVariant::fromValue(value), datatableCellRole);
  }
  void paintNow() {
    view->viewport()->repaint();
    QCoreApplication::processEvents();
  }
};

QStringList datatableManyTexts(int n) {
  QStringList list;
  for (int i = 0; i < n; ++i) list << QStringLiteral("Item number %1").arg(i + 1);
  return list;
}

// Thumbnails for `names`, each seeded by its position; `urls` gives pictures by position.
QList<DatatableThumbnail> thumbListPictures(const QStringList& names, const QHash<int, QString>& urls = {}) {
  QList<DatatableThumbnail> list;
  for (int i = 0; i < names.size(); ++i) {
    DatatableThumbnail picture;
    picture.title = names[i];
    picture.seed = QVariant(i + 1);
    if (urls.contains(i)) picture.imageUrl = urls.value(i);
    list << picture;
  }
  return list;
}

// The viewport's pixels as painted now, in logical coordinates.
struct ThumbListShot {
  QImage image;
  qreal ratio = 1;
  QColor at(QPoint p) const { return image.pixelColor((QPointF(p) * ratio).toPoint()); }
  // Ink is any pixel well away from `paper`. `bands` counts the text lines over the columns
  // [x0, x1) of `rect`: runs of inked rows, an underline within two rows joining its line.
  bool inked(QPoint p, const QColor& paper) const {
    const QColor c = at(p);
    return std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) + std::abs(c.blue() - paper.blue()) > 60;
  }
  int bands(const QRect& rect, int x0, int x1, const QColor& paper) const {
    int count = 0;
    int blank = 3;  // rows without ink since the last inked one
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      bool any = false;
      for (int x = x0; x < x1 && !any; ++x) any = inked(QPoint(x, y), paper);
      if (any && blank >= 3) ++count;
      blank = any ? 0 : blank + 1;
    }
    return count;
  }
  int firstInkedColumn(const QRect& rect, int x0, const QColor& paper) const {
    for (int x = x0; x <= rect.right(); ++x)
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        if (inked(QPoint(x, y), paper)) return x;
    return -1;
  }
};

ThumbListShot thumbListGrab(CellTableFixture& f) {
  f.paintNow();
  ThumbListShot shot;
  shot.image = f.view->viewport()->grab().toImage();
  shot.ratio = shot.image.devicePixelRatio();
  return shot;
}

}  // namespace

class TstDatatableCells : public QObject {
  Q_OBJECT
 private slots:
  // Status text (null: absent), tone (-1: none) → label and tone shown.
  void pillLabelsAndTones_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("shownTone");
    const auto wordTone = [](const char* s) { return int(StatusPalette::fromLabel(QString::fromUtf8(s))); };
    QTest::newRow("in_progress") << "in_progress" << -1 << "In Progress" << wordTone("in_progress");
    QTest::newRow("pending") << "pending" << -1 << "Pending" << wordTone("pending");
    QTest::newRow("Active") << "Active" << -1 << "Active" << wordTone("Active");
    QTest::newRow("tone given") << "pending" << int(StatusTone::info) << "Pending" << int(StatusTone::info);
    QTest::newRow("blank, no tone") << "  " << -1 << "—" << wordTone("");
    QTest::newRow("absent, tone") << QString() << int(StatusTone::danger) << "" << int(StatusTone::danger);
  }
  void pillLabelsAndTones() {
    QFETCH(QString, status);
    QFETCH(int, tone);
    QFETCH(QString, label);
    QFETCH(int, shownTone);
    const std::optional<QString> word = status.isNull() ? std::nullopt : std::optional<QString>(status);
    const std::optional<StatusTone> given = tone < 0 ? std::nullopt : std::optional<StatusTone>(StatusTone(tone));
    QCOMPARE(DatatableStatusPill::labelFor(word, given), label);
    QCOMPARE(int(DatatableStatusPill::toneFor(word, given)), shownTone);
  }

  // Name, initials (null: none) → the avatar's letter.
  void avatarInitial_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initialSource");
    QTest::addColumn<QString>("initial");
    QTest::newRow("leading spaces") << "  maria" << QString() << "M";
    QTest::newRow("empty") << "" << QString() << "?";
    QTest::newRow("digit") << "7-Eleven" << QString() << "7";
    QTest::newRow("initials given") << "Juan Cruz" << "jc" << "J";
    QTest::newRow("blank initials") << "Juan" << "  " << "?";
  }
  void avatarInitial() {
    QFETCH(QString, name);
    QFETCH(QString, initialSource);
    QFETCH(QString, initial);
    const std::optional<QString> source = initialSource.isNull() ? std::nullopt : std::optional<QString>(initialSource);
    QCOMPARE(DatatableCell::name(name, std::nullopt, source).avatarInitial(), initial);
  }

  // Whether a list is cut is found when it is painted in its column, and follows a resize.
  void truncatedListCutAfterLayout() {
    CellTableFixture f({DatatableCell::truncatedList({QStringLiteral("Chicken adobo with rice"),
                                                      QStringLiteral("Iced tea")}, 400),
                        DatatableCell::truncatedList({QStringLiteral("Tea")}, 400),
                        DatatableCell::truncatedList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 400)},
                       80);
    f.paintNow();
    QVERIFY(f.delegate->isCut(f.cell(0)));
    QVERIFY(f.delegate->isOpenable(f.cell(0)));
    QVERIFY(!f.delegate->isCut(f.cell(1)));
    QVERIFY(!f.delegate->isOpenable(f.cell(1)));
    QVERIFY(f.delegate->isOpenable(f.cell(2)));  // more texts than shown

    // The short one opens nothing on hover.
    f.hover(f.centre(1));
    QTest::qWait(20);
    QVERIFY(!f.delegate->listOverlay());

    f.view->setColumnWidth(0, 600);
    f.paintNow();
    QVERIFY(!f.delegate->isCut(f.cell(0)));
    QVERIFY(!f.delegate->isOpenable(f.cell(0)));
  }

  // The overlay opens at once, outlives the pointer by the grace, and stays while the pointer
  // crosses from the cell onto it.
  void truncatedListHoverGrace() {
    CellTableFixture f({DatatableCell::truncatedList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 400),
                        DatatableCell::text(QStringLiteral("Plain"))});
    QCOMPARE(timings().datatableListOverlayGrace, Milliseconds(120));
    f.paintNow();
    f.hover(f.centre(0));
    QVERIFY(f.delegate->listOverlay());
    QWidget* overlay = f.delegate->listOverlay();
    QCOMPARE(overlay->findChildren<QLabel*>(QStringLiteral("datatable_list_overlay_item")).size(), 3);
    QCOMPARE(overlay->findChildren<QLabel*>(QStringLiteral("datatable_list_overlay_item")).first()->accessibleName(),
             QStringLiteral("•  A"));
    // Below the cell with a 6 px gap.
    const QRect cellRect = f.view->visualRect(f.cell(0));
    const QPoint cellBottom = overlay->parentWidget()->mapFromGlobal(
        f.view->viewport()->mapToGlobal(cellRect.bottomLeft() + QPoint(0, 1)));
    QCOMPARE(overlay->y(), cellBottom.y() + 6);

    // Off the cell, onto the overlay within the grace: it stays.
    f.hover(f.centre(1));
    QTest::qWait(40);
    QVERIFY(f.delegate->listOverlay());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(overlay, &enter);
    QTest::qWait(200);
    QVERIFY(f.delegate->listOverlay());

    // Leaving both closes it after the grace, not before.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(overlay, &leave);
    QTest::qWait(60);
    QVERIFY(f.delegate->listOverlay());
    QTRY_VERIFY_WITH_TIMEOUT(!f.delegate->listOverlay(), 500);
  }

  void replacedListClosesTheOverlay() {
    CellTableFixture f({DatatableCell::truncatedList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 400)});
    f.paintNow();
    f.hover(f.centre(0));
    QVERIFY(f.delegate->listOverlay());
    f.setCell(0, DatatableCell::truncatedList({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}, 400));
    QVERIFY(!f.delegate->listOverlay());
  }

  void longListOverlayScrollsAt280() {
    CellTableFixture f({DatatableCell::truncatedList(datatableManyTexts(50), 400, true)});
    f.paintNow();
    f.hover(f.centre(0));
    QWidget* overlay = f.delegate->listOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->height(), 280);
    QVERIFY(overlay->width() >= 80 && overlay->width() <= 560);
  }

  // A link runs its action and tells the table its click is absorbed; the actions button opens
  // the row's menu under it.
  void linkAndActionsClicks() {
    int opened = 0;
    CellTableFixture f({DatatableCell::link(QStringLiteral("PO-0001"), [&] { ++opened; }),
                        DatatableCell::rowActions({DatatableRowAction{QStringLiteral("Edit"), [] {}},
                                                   DatatableRowAction{QStringLiteral("Delete"), [] {}}})});
    QVERIFY(f.cell(0).data(datatableCellRole).value<DatatableCell>().absorbsRowTap());
    QSignalSpy absorbed(f.delegate, &DatatableCellDelegate::cellContentClicked);
    const QRect link = DatatableCellDelegate::linkTextRect(
        f.cell(0).data(datatableCellRole).value<DatatableCell>(), f.view->visualRect(f.cell(0)));
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, link.center());
    QCOMPARE(opened, 1);
    QCOMPARE(absorbed.count(), 1);
    // Beside the link text: no action.
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, QPoint(link.right() + 40, link.center().y()));
    QCOMPARE(opened, 1);

    const QRect button = DatatableCellDelegate::actionsButtonRect(f.view->visualRect(f.cell(1)));
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, button.center());
    QCOMPARE(absorbed.count(), 2);
    DatatableRowActionsMenu* menu = nullptr;
    for (QWidget* item : f.window.host()->items()) {
      if (auto* m = qobject_cast<DatatableRowActionsMenu*>(item)) menu = m;
    }
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->height(), DatatableMenuMetrics::height(2));
  }

  // A link with `onTapAt` hands it the viewport and the link text's rect instead of running
  // `onTap`; the click is absorbed all the same.
  void linkTapAtGetsTheValueRect() {
    int plainTaps = 0;
    QWidget* gotViewport = nullptr;
    QRect gotRect;
    DatatableCell value = DatatableCell::link(QStringLiteral("4800123"), [&] { ++plainTaps; });
    value.onTapAt = [&](QWidget* viewport, const QRect& rect) {
      gotViewport = viewport;
      gotRect = rect;
    };
    CellTableFixture f({value});
    QSignalSpy absorbed(f.delegate, &DatatableCellDelegate::cellContentClicked);
    const QRect link = DatatableCellDelegate::linkTextRect(value, f.view->visualRect(f.cell(0)));
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, link.center());
    QCOMPARE(gotViewport, f.view->viewport());
    QCOMPARE(gotRect, link);
    QCOMPARE(plainTaps, 0);
    QCOMPARE(absorbed.count(), 1);
  }

  // Without a picture the thumbnail is the product placeholder tile of its seed; the text
  // starts after it.
  void thumbnailPlaceholderTile() {
    const DatatableCell cell =
        DatatableCell::thumbnail(QStringLiteral("Shirt (Red)"), QStringLiteral("SH-RED"), std::nullopt, QVariant(QStringLiteral("3")));
    QCOMPARE(cell.kind, DatatableCellKind::thumbnail);
    QCOMPARE(cell.icon, AppIcon::inventoryBox);
    CellTableFixture f({cell});
    f.paintNow();
    const QRect rect = f.view->visualRect(f.cell(0));
    const QImage shot = f.view->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QPoint inTile(rect.left() + DatatableCellDelegate::horizontalPadding + 5, rect.center().y() + 1);
    QCOMPARE(shot.pixelColor(inTile * ratio).rgb(),
             ProductThumbnail::backgroundFor(QVariant(QStringLiteral("3")), cell.title).rgb());
    QVERIFY(f.delegate->sizeHint(QStyleOptionViewItem(), f.cell(0)).height() >= 36);
  }

  // A picture that loads replaces the tile, cut to the box (a wide one keeps its centre).
  void thumbnailPaintsItsPicture() {
    test::FakeRestServer server;
    QImage picture(120, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int x = 40; x < 80; ++x)
      for (int y = 0; y < 40; ++y) picture.setPixelColor(x, y, Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.on("GET", "/pictures/wide.png").replyRaw(200, png, "image/png");
    CellTableFixture f({DatatableCell::thumbnail(QStringLiteral("Shirt"), std::nullopt,
                                                 server.apiUrl() + QStringLiteral("/pictures/wide.png"))});
    const QRect rect = f.view->visualRect(f.cell(0));
    const QPoint centre(rect.left() + DatatableCellDelegate::horizontalPadding + 18, rect.center().y() + 1);
    auto shown = [&] {
      f.paintNow();
      const QImage shot = f.view->viewport()->grab().toImage();
      return shot.pixelColor(centre * shot.devicePixelRatio());
    };
    QTRY_COMPARE(shown(), QColor(Qt::red));
    // The cover is kept: painting again shows the same.
    QCOMPARE(shown(), QColor(Qt::red));
  }

  // Products (names, all with a picture slot) → the pictures kept and painted (at most three, each
  // framed over the one before), where the list starts, its painted lines (names, then "+N more"),
  // whether it opens, and the text a copy takes.
  void thumbnailListPaintsPicturesThenList_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("listStart");  // from the cell's left padding
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("openable");
    QTest::addColumn<QString>("copied");
    const QStringList five{"MILK", "BREAD", "EGGS", "RICE", "SALT"};
    // 36 px framed pictures 24 px apart, then a 10 px gap.
    QTest::newRow("five") << five << 3 << 36 + 2 * 24 + 10 << 3 << true << "MILK, BREAD, EGGS, RICE, SALT";
    QTest::newRow("two") << five.mid(0, 2) << 2 << 36 + 24 + 10 << 2 << false << "MILK, BREAD";
    QTest::newRow("none") << QStringList() << 0 << 0 << 1 << false << "—";
  }
  void thumbnailListPaintsPicturesThenList() {
    QFETCH(QStringList, names);
    QFETCH(int, pictures);
    QFETCH(int, listStart);
    QFETCH(int, lines);
    QFETCH(bool, openable);
    QFETCH(QString, copied);
    const DatatableCell cell = DatatableCell::thumbnailList(thumbListPictures(names), names);
    QCOMPARE(cell.kind, DatatableCellKind::thumbnailList);
    QCOMPARE(cell.thumbnails.size(), pictures);
    CellTableFixture f({cell}, 432);
    f.view->verticalHeader()->setDefaultSectionSize(f.delegate->sizeHint(QStyleOptionViewItem(), f.cell(0)).height());
    const ThumbListShot shot = thumbListGrab(f);
    const QRect rect = f.view->visualRect(f.cell(0));
    const int left = rect.left() + DatatableCellDelegate::horizontalPadding;
    const int middle = rect.center().y() + 1;
    const QColor paper = shot.at(QPoint(rect.right() - 2, rect.top() + 2));

    // Each picture shows its own tile left of the next one; the next one's frame lies over it.
    for (int i = 0; i < pictures; ++i) {
      QCOMPARE(shot.at(QPoint(left + i * 24 + 6, middle)).rgb(),
               ProductThumbnail::backgroundFor(QVariant(i + 1), names[i]).rgb());
      if (i > 0) QCOMPARE(shot.at(QPoint(left + i * 24 + 1, middle)).rgb(), ColorsConfig::dynamicSurface().rgb());
    }
    // Nothing between the pictures and the list; the list starts at its edge.
    const int lead = pictures > 0 ? 36 + (pictures - 1) * 24 : 0;
    const int firstText = shot.firstInkedColumn(rect, left + lead, paper);
    QVERIFY2(firstText >= left + listStart && firstText <= left + listStart + 3,
             qPrintable(QStringLiteral("text starts at %1, expected %2").arg(firstText - left).arg(listStart)));
    QCOMPARE(shot.bands(rect, left + listStart, rect.right() - 12, paper), lines);

    QCOMPARE(f.delegate->isOpenable(f.cell(0)), openable);
    QCOMPARE(f.delegate->cursorAt(f.cell(0), f.centre(0)),
             names.isEmpty() ? std::optional<Qt::CursorShape>()
                             : std::optional<Qt::CursorShape>(openable ? Qt::PointingHandCursor : Qt::ArrowCursor));
    // Tall enough for the pictures and the stacked lines.
    QVERIFY(f.delegate->sizeHint(QStyleOptionViewItem(), f.cell(0)).height() >= (pictures > 0 ? 36 : 0) + 16);

    // The table's model copies the names (or the empty text) and gives no tooltip of its own.
    AppDataTableModel model;
    model.setContent({DatatableColumnMeta{QStringLiteral("Products")}}, {{cell}}, false);
    QCOMPARE(model.index(0, 0).data(Qt::DisplayRole).toString(), copied);
    QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
  }

  // A served picture paints over its tile, a failed one keeps the tile; hovering the cell opens the
  // overlay with every name.
  void thumbnailListPicturesAndOverlay() {
    test::FakeRestServer server;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.on("GET", "/pictures/milk.png").replyRaw(200, png, "image/png");
    server.on("GET", "/pictures/gone.png").replyRaw(404, "missing", "text/plain");
    const QStringList names{"MILK", "BREAD", "EGGS", "RICE", "SALT"};
    const QHash<int, QString> urls{{0, server.apiUrl() + QStringLiteral("/pictures/milk.png")},
                                   {2, server.apiUrl() + QStringLiteral("/pictures/gone.png")}};
    CellTableFixture f({DatatableCell::thumbnailList(thumbListPictures(names, urls), names)}, 432);
    f.view->verticalHeader()->setDefaultSectionSize(72);
    const QRect rect = f.view->visualRect(f.cell(0));
    const int left = rect.left() + DatatableCellDelegate::horizontalPadding;
    const QPoint first(left + 6, rect.center().y() + 1);
    const QPoint third(left + 2 * 24 + 6, rect.center().y() + 1);
    QTRY_COMPARE(thumbListGrab(f).at(first), QColor(Qt::red));
    QTRY_VERIFY(server.requests().size() >= 2);
    QTest::qWait(50);
    QCOMPARE(thumbListGrab(f).at(third).rgb(), ProductThumbnail::backgroundFor(QVariant(3), names[2]).rgb());

    f.hover(f.centre(0));
    QWidget* overlay = f.delegate->listOverlay();
    QVERIFY(overlay);
    QStringList shown;
    for (auto* label : overlay->findChildren<QLabel*>(QStringLiteral("datatable_list_overlay_item")))
      shown << label->accessibleName();
    QCOMPARE(shown, (QStringList{"•  MILK", "•  BREAD", "•  EGGS", "•  RICE", "•  SALT"}));
  }

  // For the review of the looks: a few rows of the cell in both themes.
  void thumbnailListScreenshots() {
    ThemeService theme;
    const test::Screenshots shots{QStringLiteral("datatable_cells")};
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    for (const bool dark : {false, true}) {
      test::useScreenshotTheme(theme, dark);
      const QStringList names{"Fresh milk 1L", "Wheat bread loaf", "Brown eggs (dozen)", "Jasmine rice 5kg"};
      CellTableFixture f({DatatableCell::thumbnailList(thumbListPictures(names), names),
                          DatatableCell::thumbnailList(thumbListPictures(names.mid(0, 2)), names.mid(0, 2)),
                          DatatableCell::thumbnailList({}, {})},
                         432);
      f.view->setGeometry(20, 60, 1320, 300);
      f.view->verticalHeader()->setDefaultSectionSize(
          f.delegate->sizeHint(QStyleOptionViewItem(), f.cell(0)).height());
      shots.grab(f.view, QStringLiteral("thumbnail_list"), QSize(1366, 768), dark);
      if (QTest::currentTestFailed()) break;
    }
    test::useScreenshotTheme(theme, false);
  }
};

TAVORO_TEST_MAIN(TstDatatableCells)
#include "tst_datatable_cells.moc"
