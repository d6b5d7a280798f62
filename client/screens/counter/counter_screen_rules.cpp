/*
 * Turns plain values such as sizes, names, counts and colours into the texts, colours and numbers
 * the counter pages draw. The functions keep no state between calls, so each result depends on the
 * arguments alone. An absent result, as from the badge and cashier name functions, means there is
 * no text to show, while the label functions fall back to a fixed or passed-in text.
 */
#include "screens/counter/counter_screen_rules.h"

#include "shared/helpers/color_contrast.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavoro::counter_screen {

namespace {

// The first `count` user-perceived characters of `text`.
QString leadingGraphemes(const QString& text, int count) {
  // Cutting by grapheme keeps an emoji or a letter with combining marks whole, where a cut by code
  // unit could split it.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int end = 0;
  for (int i = 0; i < count; ++i) {
    const qsizetype next = finder.toNextBoundary();
    // The finder gives -1 past the end, so a text shorter than `count` comes back whole.
    if (next < 0) break;
    end = int(next);
  }
  return text.left(end);
}

constexpr std::array<QRgb, 9> kCashierPalette{0xFFEF9A9A, 0xFFF48FB1, 0xFFCE93D8, 0xFF9FA8DA, 0xFF80DEEA,
                                              0xFFA5D6A7, 0xFFFFE082, 0xFFFFCC80, 0xFFBCAAA4};

}  // namespace

bool isWideLandscapeCanvas(QSizeF size) { return size.width() > size.height(); }

std::optional<QString> badgeText(qint64 count) {
  if (count <= 0) return std::nullopt;
  if (count >= 100) return QStringLiteral("99+");
  return QString::number(count);
}

QString cashierInitials(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
  if (parts.isEmpty()) return QStringLiteral("?");
  // A single name gives two characters ("anna" → "AN"); with several, middle names are skipped
  // ("Anna Maria Lopez" → "AL").
  if (parts.size() == 1) return leadingGraphemes(parts.first(), 2).toUpper();
  return (leadingGraphemes(parts.first(), 1) + leadingGraphemes(parts.last(), 1)).toUpper();
}

QColor cashierAvatarColor(const QString& name) {
  quint64 h = 5381;
  // The modulus keeps h below 2^31, so the product cannot overflow 64 bits. For "A": 5381 × 33 +
  // 65 = 177638, and 177638 mod 9 = 5 picks the sixth colour. An empty name keeps 5381 and takes
  // the last one.
  for (const QChar c : name) h = (h * 33 + c.unicode()) % (quint64(1) << 31);
  return QColor::fromRgba(kCashierPalette[h % kCashierPalette.size()]);
}

QColor cashierInitialsColor(const QColor& avatar) {
  // Which reads better, not a luminance cut at 0.5: white on the palette's mid pastels (pink,
  // lilac, indigo, taupe) is about 2.3:1, the dark text above 7:1.
  const QColor dark(0, 0, 0, qRound(0.87 * 255));
  // Contrast is measured between opaque colours, so the avatar is first laid over white and the
  // translucent dark text over that result. White wins a tie.
  const QColor opaque = ColorContrast::composite(avatar, Qt::white);
  const double onDark = ColorContrast::ratio(ColorContrast::composite(dark, opaque), opaque);
  return onDark > ColorContrast::ratio(Qt::white, opaque) ? dark : QColor(Qt::white);
}

std::optional<QString> cashierDisplayName(const QString& fullName, const QString& userName) {
  const QString full = fullName.trimmed();
  if (!full.isEmpty()) return full;
  const QString user = userName.trimmed();
  if (!user.isEmpty()) return user;
  return std::nullopt;
}

QString themeColorText(const QColor& color) {
  return QStringLiteral("#%1%2%3")
      .arg(color.red(), 2, 16, QLatin1Char('0'))
      .arg(color.green(), 2, 16, QLatin1Char('0'))
      .arg(color.blue(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

QColor themePickerStartColor(const std::optional<QColor>& customPrimary) {
  if (customPrimary && customPrimary->isValid()) return *customPrimary;
  return QColor::fromRgba(0xFF1B4444);
}

int searchBoxWidth(bool withSourceGroup, int available) {
  const int wanted = withSourceGroup ? 560 : 440;
  // The floor is applied last, so it beats the available room: 300 gives 300, but 100 still gives
  // 220.
  return std::max(220, std::min(wanted, available));
}

QString optionLabel(const QString& name, const QString& fallback) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

int selectedOptionTab(const QStringList& ids, const std::optional<QString>& selected) {
  if (!selected) return 0;
  const qsizetype at = ids.indexOf(*selected);
  if (at < 0) return 0;
  // Tab 0 is "All", so list positions shift by one: the first id selects tab 1.
  return int(std::min<qsizetype>(at + 1, ids.size()));
}

QString catalogSummaryText(const CatalogSummary& summary) {
  QStringList parts;
  if (summary.showCategory) parts << summary.categoryName.value_or(QStringLiteral("All"));
  if (summary.showBrand) parts << summary.brandName.value_or(QStringLiteral("All Brands"));
  // With only brand chips shown, no brand picked and 12 products, the line reads "All Brands  •
  // 12 products". A failed load with no chips gives an empty text.
  if (!summary.loadFailed)
    parts << QStringLiteral("%1 %2").arg(summary.count).arg(summary.plans ? QStringLiteral("plans")
                                                                           : QStringLiteral("products"));
  return parts.join(QStringLiteral("  •  "));
}

int topFilterBarHeight(bool classificationChips, bool hasSourceTabs, bool categoryChips) {
  // Source tabs need both of the first two flags; category chips are enough by themselves.
  return (classificationChips && hasSourceTabs) || categoryChips ? 46 : 0;
}

}  // namespace tavoro::counter_screen
