#include "widgets/shared/fonts/app_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

#if defined(TAVORO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace tavoro {

namespace {

struct Loaded {
  QMutex lock;
  bool tried = false;
  bool applied = false;
  QString ui;
  QString icons;
};

Loaded& loaded() {
  static Loaded state;
  return state;
}

QStringList candidateDirectories(const QString& assetsDirectory) {
  QStringList dirs;
  if (!assetsDirectory.isEmpty()) dirs << QDir(assetsDirectory).filePath(QStringLiteral("fonts"));
  const QString bundle = qEnvironmentVariable("TAVORO_BUNDLE_DIR");
  if (!bundle.isEmpty()) dirs << QDir(bundle).filePath(QStringLiteral("data/assets/fonts"));
  if (QCoreApplication::instance()) {
    dirs << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets/fonts"));
  }
  return dirs;
}

QString registerFirst(const QStringList& dirs, const QString& fileName) {
  for (const QString& dir : dirs) {
    const QString path = QDir(dir).filePath(fileName);
    if (!QFile::exists(path)) continue;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return families.first();
  }
  return {};
}

}  // namespace

bool AppFonts::registerFonts(const QString& assetsDirectory) {
  Loaded& state = loaded();
  QMutexLocker locker(&state.lock);
  if (state.tried && !state.ui.isEmpty() && !state.icons.isEmpty()) return true;
  state.tried = true;
  // The system's fonts are read into the font database first. Fonts added before that are
  // registered again under the system's copies of the same family, which then win: the icons
  // would come from whatever "Material Icons" the machine has (a compressed web font takes
  // several milliseconds to open) and the text from the system's DejaVu.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) (void)QFontDatabase::families();
  const QStringList dirs = candidateDirectories(assetsDirectory);
  if (state.ui.isEmpty()) {
    state.ui = registerFirst(dirs, QStringLiteral("DejaVuSans.ttf"));
    if (!state.ui.isEmpty()) registerFirst(dirs, QStringLiteral("DejaVuSans-Bold.ttf"));
  }
  if (state.icons.isEmpty()) state.icons = registerFirst(dirs, QStringLiteral("MaterialIcons-Regular.ttf"));
  return !state.ui.isEmpty();
}

bool AppFonts::load(const QString& assetsDirectory) {
  const bool available = registerFonts(assetsDirectory);
  Loaded& state = loaded();
  QMutexLocker locker(&state.lock);
  if (available && !state.applied && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    state.applied = true;
    QFont font(state.ui);
    font.setPointSizeF(QGuiApplication::font().pointSizeF());
    QGuiApplication::setFont(font);
  }
  return available;
}

QString AppFonts::uiFamily() {
  registerFonts();
  QMutexLocker locker(&loaded().lock);
  return loaded().ui.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded().ui;
}

QString AppFonts::iconFamily() {
  registerFonts();
  QMutexLocker locker(&loaded().lock);
  return loaded().icons.isEmpty() ? QStringLiteral("Material Icons") : loaded().icons;
}

QFuture<void> AppFonts::registerInBackground(const QString& assetsDirectory) {
  return QtConcurrent::run([assetsDirectory] {
#if defined(TAVORO_HAVE_FONTCONFIG)
    // The library keeps what it read as its current configuration, which the toolkit then uses.
    (void)FcInit();
#endif
    (void)registerFonts(assetsDirectory);
  });
}

QFont AppFonts::ui(int pixels, QFont::Weight weight) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

}  // namespace tavoro
