/*
 * Registers two bundled font files with Qt and keeps the outcome, family names or an error text,
 * in one lazily filled slot. `pdfDocumentTheme` reads that slot and either hands out a copy of the
 * theme or throws the stored text anew. The theme holds names, not fonts, so `font` builds a fresh
 * face from them at each call.
 */
#include "shared/printing/pdf_document_theme.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <variant>

#include "app/helpers/app_assets.h"
#include "app/helpers/debug.h"

namespace tavoro {

namespace {

// The result of the one load: the theme, or the failure's text.
using PdfThemeSlot = std::variant<PdfDocumentTheme, QString>;

int g_pdfThemeLoads = 0;

QString registerPdfFont(const QString& relative) {
  const QString path = AppAssets::path(relative);
  if (path.isEmpty()) throw std::runtime_error("Font asset " + relative.toStdString() + " is missing");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Font asset " + relative.toStdString() + " cannot be read");
  }
  const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  // Qt answers -1 for data it cannot use as a font. Without a family name no QFont could ask for
  // the font later, so that ends the load too.
  if (id < 0 || families.isEmpty()) {
    throw std::runtime_error("Font asset " + relative.toStdString() + " is no usable font");
  }
  return families.first();
}

PdfThemeSlot _load() {
  ++g_pdfThemeLoads;
  try {
    PdfDocumentTheme theme;
    theme.regularFamily = registerPdfFont(QStringLiteral("fonts/DejaVuSans.ttf"));
    theme.boldFamily = registerPdfFont(QStringLiteral("fonts/DejaVuSans-Bold.ttf"));
    return theme;
  } catch (const std::exception& error) {
    // The error becomes a value because an exception leaving the initializer of the static in
    // `pdfThemeSlot` would leave it unset, and the next call would load again.
    const QString text = QString::fromStdString(error.what());
    Debug::dLog(QStringLiteral("PDF theme: ") + text);
    return text;
  }
}

// Filled on the first call before anything waits, so prints started together share the load.
const PdfThemeSlot& pdfThemeSlot() {
  static const std::unique_ptr<const PdfThemeSlot> slot = std::make_unique<PdfThemeSlot>(_load());
  return *slot;
}

}  // namespace

QFont PdfDocumentTheme::font(double pointSize, bool bold, double letterSpacing) const {
  QFont face(bold ? boldFamily : regularFamily);
  face.setPointSizeF(pointSize);
  face.setBold(bold);
  face.setKerning(true);
  face.setHintingPreference(QFont::PreferNoHinting);
  if (letterSpacing != 0) face.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return face;
}

QCoro::Task<PdfDocumentTheme> pdfDocumentTheme() {
  const PdfThemeSlot& slot = pdfThemeSlot();
  if (const QString* failure = std::get_if<QString>(&slot)) {
    // Inside a coroutine this throw is kept in the task and reaches the caller when it awaits it.
    throw std::runtime_error(failure->toStdString());
  }
  co_return std::get<PdfDocumentTheme>(slot);
}

int pdfDocumentThemeLoadCount() { return g_pdfThemeLoads; }

}  // namespace tavoro
