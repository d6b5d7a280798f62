// Runs the gallery. Without arguments it opens a window to browse the sections; with
// `--screenshots DIR [--section NAME] [--shard K/N]` it writes one PNG per section, theme and
// size and exits non-zero if a section fails to build or renders nothing. A shard takes every
// N-th section from the K-th (0-based), so the suite can run the shots as parallel entries.
#include "gallery.h"

#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "shared/models/json.h"
#include "shared/services/locator_setup.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/toaster.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

#include <cstdio>

namespace tavoro::gallery {

namespace {

// Sections register from static initialisers in other source files, whose order across files is
// not fixed. A local static is created at the first call, so the vector exists however early that
// comes.
std::vector<Section>& registry() {
  static std::vector<Section> all;
  return all;
}

const QSize kDesktop{1366, 768};
const QSize kPhone{390, 844};

// Toggles only when the mode differs, so it can be called before every window.
void setDark(ThemeService& theme, bool dark) {
  if (theme.isDarkMode() != dark) theme.toggleTheme();
}

// The caller owns the window, and the page belongs to its scroll area, so deleting the window
// frees everything. If the section's builder returns null, the scroll area stays empty and its
// widget() is null, which writeScreenshots counts as a failure.
QWidget* buildWindow(const Section& section, const Context& ctx) {
  auto* window = new QWidget();
  window->setObjectName(QStringLiteral("gallery_window"));
  window->setWindowTitle(QStringLiteral("Tavoro widgets — %1").arg(section.name));
  window->setFixedSize(ctx.size);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  layout->addWidget(scroll);
  Toaster::attachWindow(window);
  window->show();  // sections measure the window they are built in
  QWidget* page = section.build(ctx);
  if (page) scroll->setWidget(page);
  return window;
}

// Looks at every seventh pixel in both directions and stops at the first that differs from the top
// left corner. For a 390 x 844 image that is at most 56 * 121 = 6776 reads. A page in one flat
// colour counts as nothing rendered.
bool rendersSomething(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

int writeScreenshots(ThemeService& theme, const QString& dir, const QString& only, int shard,
                     int shards) {
  QDir().mkpath(dir);
  int failures = 0;
  int written = 0;
  int index = -1;
  for (const Section& section : registry()) {
    // Counts before either filter, so a section's shard follows from its place in the full list.
    // Shard 1/3 takes indexes 1, 4 and 7, and a section named with --section is written only by
    // the shard that holds its index.
    ++index;
    if (!only.isEmpty() && section.name != only) continue;
    if (index % shards != shard) continue;
    for (bool dark : {false, true}) {
      setDark(theme, dark);
      for (bool phone : {false, true}) {
        const Context ctx{dark, phone, phone ? kPhone : kDesktop};
        QWidget* window = buildWindow(section, ctx);
        QWidget* page = window->findChild<QScrollArea*>()->widget();
        if (section.open) section.open(page, ctx);
        // Five rounds of about 60 ms let layouts, overlays and short animations settle before the
        // grab. The nested loop keeps handling events while it waits, which a plain sleep would
        // not, and work posted in one round can finish in the next.
        for (int i = 0; i < 5; ++i) {
          QCoreApplication::processEvents();
          QTimer t;
          t.setSingleShot(true);
          QEventLoop loop;
          QObject::connect(&t, &QTimer::timeout, &loop, &QEventLoop::quit);
          t.start(60);
          loop.exec();
        }
        const QImage image = window->grab().toImage();
        QString slug = section.name.toLower();
        // Each run of other characters becomes one hyphen, so a name like "Date & time" gives
        // "date-time".
        slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        const QString file = QDir(dir).filePath(QStringLiteral("%1-%2-%3.png")
                                                    .arg(slug, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                         phone ? QStringLiteral("phone") : QStringLiteral("desktop")));
        // save comes last, so a page that is missing or blank leaves no new picture behind.
        if (!page || !rendersSomething(image) || !image.save(file)) {
          std::fprintf(stderr, "gallery: %s failed\n", qPrintable(file));
          ++failures;
        } else {
          ++written;
        }
        delete window;
      }
    }
  }
  std::printf("gallery: %d screenshots written to %s\n", written, qPrintable(dir));
  // Writing nothing is a failure too: a --section name that matches no section exits with 1.
  return failures == 0 && written > 0 ? 0 : 1;
}

// Both the section list and the mode box lead to open(), which replaces the section window with a
// fresh one for the current pair of choices.
class Browser : public QWidget {
 public:
  explicit Browser(ThemeService& theme) : _theme(theme) {
    setWindowTitle(QStringLiteral("Tavoro widget gallery"));
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout();
    _list = new QListWidget(this);
    for (const Section& s : registry()) _list->addItem(s.name);
    _mode = new QComboBox(this);
    _mode->addItems({QStringLiteral("Light, desktop"), QStringLiteral("Light, phone"),
                     QStringLiteral("Dark, desktop"), QStringLiteral("Dark, phone")});
    side->addWidget(_mode);
    side->addWidget(_list);
    layout->addLayout(side);
    layout->addWidget(new QLabel(QStringLiteral("Pick a section: it opens in its own window."), this));
    // Connected only after both widgets are filled, because adding items to the combo box already
    // changes its index.
    connect(_list, &QListWidget::currentRowChanged, this, [this] { open(); });
    connect(_mode, &QComboBox::currentIndexChanged, this, [this] { open(); });
  }

 private:
  void open() {
    const int row = _list->currentRow();
    // The row is -1 as long as no section is picked, for instance when only the mode is changed.
    if (row < 0 || row >= int(registry().size())) return;
    const int mode = _mode->currentIndex();
    // Relies on the order of the mode entries: the upper two are dark and the odd ones are phone,
    // so index 3 is dark on a phone.
    const Context ctx{mode >= 2, mode % 2 == 1, mode % 2 == 1 ? kPhone : kDesktop};
    // The theme is switched before the section is built, so builders that read colours while
    // creating widgets get the right mode.
    setDark(_theme, ctx.dark);
    delete _shown;
    _shown = buildWindow(registry()[size_t(row)], ctx);
    if (registry()[size_t(row)].open) {
      registry()[size_t(row)].open(_shown->findChild<QScrollArea*>()->widget(), ctx);
    }
  }

  ThemeService& _theme;
  QListWidget* _list;
  QComboBox* _mode;
  // The section window has no parent, so open() deletes it by hand. QPointer turns null if the
  // window is destroyed elsewhere, which keeps that delete harmless.
  QPointer<QWidget> _shown;
};

}  // namespace

// Returns the new count so that TAVORO_GALLERY_SECTION can use the call to initialise a static
// constant, which makes the registration run before main.
int registerSection(Section section) {
  registry().push_back(std::move(section));
  return int(registry().size());
}

const std::vector<Section>& sections() {
  return registry();
}

// Adding a sample to the layout makes the group its parent, so the samples are freed with the
// group. Without a parent the group belongs to the caller.
QWidget* sampleGroup(const QString& title, const QList<QWidget*>& samples, QWidget* parent) {
  auto* group = new QWidget(parent);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(8);
  auto* heading = new QLabel(title, group);
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  layout->addWidget(heading);
  for (QWidget* sample : samples) layout->addWidget(sample);
  return group;
}

QWidget* captionPage(const QString& caption) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new QLabel(caption, page));
  layout->addStretch(1);
  return page;
}

// The services are set up only if AuthState is missing, so several sections can call this in one
// run and share them. Each call logs in again and selects its own store, so the store of the
// latest call applies.
void signInGalleryStoreAdmin(int storeId) {
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<AuthState>()) setupLocator();
  AuthState& auth = locator.get<AuthState>();
  auth.login(QStringLiteral("gallery"), false, {}, {},
             User::fromJson(Json{{"id", 1}, {"email", "a@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", storeId}}), false);
}

}  // namespace tavoro::gallery

int main(int argc, char** argv) {
  using namespace tavoro;
  // Sections are registered by now, but their builders have not run; widgets may be created only
  // once the application object exists.
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption shots(QStringLiteral("screenshots"), QStringLiteral("Write PNGs to <dir> and exit."),
                           QStringLiteral("dir"));
  QCommandLineOption only(QStringLiteral("section"), QStringLiteral("Only the named section."),
                          QStringLiteral("name"));
  QCommandLineOption shard(QStringLiteral("shard"), QStringLiteral("Only every N-th section from the K-th."),
                           QStringLiteral("K/N"), QStringLiteral("0/1"));
  parser.addOptions({shots, only, shard});
  parser.process(app);
  // The default 0/1 passes as one shard holding everything. "1" has too few parts, "a/2" fails in
  // toInt, and "2/2" fails because the index must be below the count.
  const QStringList shardParts = parser.value(shard).split(QLatin1Char('/'));
  bool shardOk = shardParts.size() == 2;
  const int shardIndex = shardOk ? shardParts[0].toInt(&shardOk) : 0;
  bool countOk = shardOk;
  const int shardCount = shardOk ? shardParts[1].toInt(&countOk) : 1;
  if (!countOk || shardCount < 1 || shardIndex < 0 || shardIndex >= shardCount) {
    std::fprintf(stderr, "gallery: --shard takes K/N with 0 <= K < N\n");
    return 2;
  }

  // The gallery's own preferences, so browsing never touches the user's.
  QTemporaryDir prefs;
  // Has to come before onInit, which loads the stored theme from this path.
  Preferences::setPathForTesting(prefs.filePath(QStringLiteral("gallery.ini")));
  AppFonts::load();
  ThemeService theme;
  theme.onInit();
  theme.attachToApplication();

  // Registration order can differ between builds, while separate shard processes must agree on
  // each index; sorting by name before anything is selected gives them the same list. The cast is
  // allowed because the vector behind the const reference is not itself const.
  std::sort(const_cast<std::vector<gallery::Section>&>(gallery::sections()).begin(),
            const_cast<std::vector<gallery::Section>&>(gallery::sections()).end(),
            [](const gallery::Section& a, const gallery::Section& b) { return a.name < b.name; });

  if (parser.isSet(shots)) return gallery::writeScreenshots(theme, parser.value(shots), parser.value(only), shardIndex,
                                                            shardCount);
  gallery::Browser browser(theme);
  browser.resize(360, 600);
  browser.show();
  return app.exec();
}
