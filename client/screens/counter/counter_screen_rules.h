// The counter pages' rules without state: which desktop layout a view size takes, the badges'
// texts, the cashier's initials and avatar colour, the theme colour's text, the search box's
// width, the filter tabs' labels and selection and the catalogue summary line. The pages under
// screens/counter draw what these give.
#pragma once

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavoro::counter_screen {

// The wide (landscape) desktop layout: strictly wider than tall; a square view is narrow.
bool isWideLandscapeCanvas(QSizeF size);

// A badge's text for a count above 0: the number below 100, "99+" from 100; none for 0 or less.
std::optional<QString> badgeText(qint64 count);

// Initials of a display name: trimmed and split on runs of white space; no part → "?", one part →
// its first two user-perceived characters, two or more → the first character of the first and of
// the last part; upper-cased.
QString cashierInitials(const QString& name);
// The avatar's colour: h = 5381, h = (h × 33 + c) mod 2^31 over the UTF-16 code units, entry
// h mod 9 of the fixed palette.
QColor cashierAvatarColor(const QString& name);
// Black at 87 % opacity or white, whichever contrasts more with the avatar.
QColor cashierInitialsColor(const QColor& avatar);
// The name the cashier block shows: the full name trimmed, else the user name trimmed; none when
// neither gives text.
std::optional<QString> cashierDisplayName(const QString& fullName, const QString& userName);

// "#RRGGBB" in upper-case hexadecimal, opacity dropped.
QString themeColorText(const QColor& color);
// The colour the theme picker starts at: the custom light-mode primary, else 0xFF1B4444.
QColor themePickerStartColor(const std::optional<QColor>& customPrimary);

// The desktop search box: 440 wide, 560 with the source buttons, never under 220 (and never
// wider than the room it has, down to that floor).
int searchBoxWidth(bool withSourceGroup, int available);

// A chip's label: the trimmed name, else the fallback ("Unnamed category", "Unnamed brand").
QString optionLabel(const QString& name, const QString& fallback);
// The selected tab of an "All"-led bar: 0 for none or an id not in the list, else 1 + its
// position, clamped to the last tab.
int selectedOptionTab(const QStringList& ids, const std::optional<QString>& selected);

// The summary row: the category part (while category chips show), the brand part (while brand
// chips show) and "<count> plans" / "<count> products", joined by "  •  ".
struct CatalogSummary {
  std::optional<QString> categoryName;  // set while category chips show: the selected name or none
  bool showCategory = false;
  std::optional<QString> brandName;
  bool showBrand = false;
  qint64 count = 0;
  bool plans = false;
  // The list's last load failed: no count is claimed (the catalogue shows the error).
  bool loadFailed = false;
};
QString catalogSummaryText(const CatalogSummary& summary);

// Height of the phone page's (and the narrow desktop layout's) top filter bar: 46 while source
// tabs or category tabs show there, else 0.
int topFilterBarHeight(bool classificationChips, bool hasSourceTabs, bool categoryChips);

}  // namespace tavoro::counter_screen
