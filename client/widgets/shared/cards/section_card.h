// The titled card of detail pages: surface fill, 1 px border, radius 14, a soft shadow in the
// light theme; an optional header (icon, title, subtitle, trailing element, bottom rule) above the
// body. Without a title the card shows only its body.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavoro {

struct SectionCardOptions {
  std::optional<QString> title;
  std::optional<QString> subtitle;
  AppIcon icon = AppIcon::none;
  std::optional<QColor> titleColor;  // none: the secondary text grey
  QMargins margin;
  bool uppercaseTitle = false;
  QWidget* trailing = nullptr;
  bool expand = false;
};

class SectionCard : public QWidget {
  Q_OBJECT
 public:
  using Options = SectionCardOptions;

  SectionCard(QWidget* child, const Options& options = {}, QWidget* parent = nullptr);

  QWidget* header() const { return _header; }
  QLabel* titleLabel() const { return _title; }
  QLabel* subtitleLabel() const { return _subtitle; }
  QWidget* body() const { return _child; }
  bool hasShadow() const;
  QColor fillColor() const;
  QColor borderColor() const;
  QColor titleColor() const;

  // Without `expand` the card takes its content's height and no more (a Maximum height policy).
  // When the content wraps (height for width), that height is the one at the card's width once a
  // layout has placed it, so a wrapped value is never cut to its one-line height.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyTheme();

  Options _options;
  QWidget* _header = nullptr;
  QLabel* _title = nullptr;
  QLabel* _subtitle = nullptr;
  QWidget* _child;
};

}  // namespace tavoro
