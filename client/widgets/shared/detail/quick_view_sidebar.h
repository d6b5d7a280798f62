// The kit every record quick view is built from, so that all of them look and behave alike: the
// sidebar frame (`QuickViewSidebarScaffold` with its `QuickViewSidebarHeader`), the scrolling list
// of cards, label / value rows with indented dividers, the value text with its "—" empty form, and
// the three non-data states (loading ring, skeleton, error with "Retry"). On desktop layouts a
// quick view is the content of a right sidebar opened without its own header; on phones the same
// body sits in a `QuickViewDetailsScreen` (quick_view_details_screen.h).
#pragma once

#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QVariantAnimation;

namespace tavoro {

class AppBarTitle;
class CompactIconButton;
class OutlineButton;
class SkeletonPlaceholder;

// A text style of quick-view values.
struct QuickViewTextStyle {
  int pixelSize = 13;
  QFont::Weight weight = QFont::DemiBold;
  bool italic = false;
  qreal lineHeight = 1.3;
  QColor color;
  QFont font() const;
};

// 13 px, weight 600, line height 1.3, strong text (0xFFE0E0E0 / 0xFF1F2933). The theme is the
// app's, so `context` only names where the style is used.
QuickViewTextStyle quickViewValueStyle(const QWidget* context = nullptr);
// 13 px, weight 500, italic, line height 1.3, muted (0xFF9E9E9E / 0xFF6B7280).
QuickViewTextStyle quickViewEmptyValueStyle(const QWidget* context = nullptr);

namespace quick_view {
// Bodies and phone detail pages: 0xFF121212 / 0xFFF4F7F6.
QColor background();
// Header rules: 0xFF2D2D2D / 0xFFE2E8F0.
QColor separator();
// Labels and messages: 0xFF9E9E9E / 0xFF6B7280.
QColor muted();
}  // namespace quick_view

// A column stretched to the panel's width: the header, then the body filling the rest on the
// quick-view background.
class QuickViewSidebarScaffold : public QWidget {
  Q_OBJECT
 public:
  // Takes both over.
  QuickViewSidebarScaffold(QWidget* header, QWidget* body, QWidget* parent = nullptr);
  QWidget* header() const { return _header; }
  QWidget* body() const { return _body; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* _header;
  QWidget* _body;
};

struct QuickViewSidebarHeaderConfig {
  AppIcon icon = AppIcon::none;
  QString title;
  std::optional<QString> subtitle;
  // For instance a status pill; taken over.
  QWidget* status = nullptr;
  // Taken over, in order before the close mark.
  QList<QWidget*> actions;
  // None: the close mark closes the current route, if it may, with no value.
  std::function<void()> onClose;
};

// The quick view's title row: icon (26 px), 12 px, the title block (title and subtitle, then 10 px
// and the status when given), the actions and the close mark; 20 / 14 / 12 / 14 padding over a
// 1 px rule. Compact density (smaller close mark) in the full desktop view, standard otherwise.
class QuickViewSidebarHeader : public QWidget {
  Q_OBJECT
 public:
  using Config = QuickViewSidebarHeaderConfig;
  // The close mark's side at standard and at compact density.
  static constexpr int standardCloseSide = 40;
  static constexpr int compactCloseSide = 32;

  explicit QuickViewSidebarHeader(Config config, QWidget* parent = nullptr);

  bool isCompact() const { return _compact; }
  AppIconView* iconView() const { return _icon; }
  AppBarTitle* titleBlock() const { return _title; }
  QWidget* status() const { return _status; }
  CompactIconButton* closeButton() const { return _close; }
  // Icon and close mark: 0xFFE0E0E0 on dark, black at 54 % on light.
  static QColor foreground();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyDensity();
  void applyTheme();
  void closeRequested();

  std::function<void()> _onClose;
  AppIconView* _icon = nullptr;
  AppBarTitle* _title = nullptr;
  QWidget* _status = nullptr;
  CompactIconButton* _close = nullptr;
  bool _compact = false;
};

// A vertically scrolling list of cards: padding 16 / 16 / 16 / 24, 16 px between two cards.
class QuickViewSidebarCards : public QWidget {
  Q_OBJECT
 public:
  // Takes the cards over.
  explicit QuickViewSidebarCards(const QList<QWidget*>& cards, QWidget* parent = nullptr);
  QScrollArea* scrollArea() const { return _scroll; }
  QWidget* content() const { return _content; }
  const QList<QWidget*>& cards() const { return _cards; }

 private:
  QScrollArea* _scroll;
  QWidget* _content;
  QList<QWidget*> _cards;
};

// The rows of a card with a 1 px divider, indented 16 at both ends, between each two.
class QuickViewDetailRows : public LabeledDetailRows {
  Q_OBJECT
 public:
  explicit QuickViewDetailRows(const std::vector<QWidget*>& rows, QWidget* parent = nullptr);
};

// One label / value row: an `EditableDetailRow` in the muted label colour.
class QuickViewDetailRow : public EditableDetailRow {
  Q_OBJECT
 public:
  // `labelWidth`: 120 in most views, 96 in narrow ones. Takes `value` over.
  QuickViewDetailRow(const QString& label, QWidget* value, int labelWidth = 120, QWidget* parent = nullptr);
};

// A value's text, trimmed and wrapping freely, in the value style; "—" in the italic empty style
// when there is none or only blanks.
class QuickViewValue : public QLabel {
  Q_OBJECT
 public:
  explicit QuickViewValue(const std::optional<QString>& text = std::nullopt, QWidget* parent = nullptr);

  // What the value reads ("—" when empty).
  QString shownText() const { return _shown; }
  bool isEmptyValue() const { return _empty; }
  QuickViewTextStyle style() const;

  // The shown text for `text`, and whether it counts as empty.
  static QString shownTextFor(const std::optional<QString>& text);
  static bool isEmptyText(const std::optional<QString>& text);

 private:
  void applyStyle();
  QString _shown;
  bool _empty;
};

// A 28 × 28 ring (stroke 2.5) in the primary colour, turning while shown.
class QuickViewSpinner : public QWidget {
  Q_OBJECT
 public:
  explicit QuickViewSpinner(QWidget* parent = nullptr);
  bool isSpinning() const;
  QSize sizeHint() const override { return {28, 28}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QVariantAnimation* _turn;
};

// The loading ring in the centre.
class QuickViewSidebarLoading : public QWidget {
  Q_OBJECT
 public:
  explicit QuickViewSidebarLoading(QWidget* parent = nullptr);
  QuickViewSpinner* spinner() const { return _spinner; }

 private:
  QuickViewSpinner* _spinner;
};

// Placeholder cards while a record loads: one card per number of `rowCounts` with that many
// sample rows, drawn as skeleton bones.
class QuickViewSidebarSkeleton : public QWidget {
  Q_OBJECT
 public:
  explicit QuickViewSidebarSkeleton(const std::vector<int>& rowCounts, QWidget* parent = nullptr);
  SkeletonPlaceholder* placeholder() const { return _placeholder; }
  QuickViewSidebarCards* cards() const { return _cards; }

 private:
  QuickViewSidebarCards* _cards;
  SkeletonPlaceholder* _placeholder;
};

// In the centre: the message in the muted colour and, when `onRetry` is given, 12 px below it an
// outlined "Retry" (120 × 40) running it.
class QuickViewSidebarError : public QWidget {
  Q_OBJECT
 public:
  explicit QuickViewSidebarError(const QString& message, std::function<void()> onRetry = {},
                                 QWidget* parent = nullptr);
  QLabel* messageLabel() const { return _message; }
  OutlineButton* retryButton() const { return _retry; }  // null without `onRetry`

 private:
  void applyTheme();
  QLabel* _message;
  OutlineButton* _retry = nullptr;
};

}  // namespace tavoro
