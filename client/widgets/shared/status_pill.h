// The rounded mark of a status word: tone colours from StatusPalette (or one override colour),
// semi-bold text, two sizes. `forLabel` turns a word the server sent ("partially_paid",
// "OUT OF STOCK") into a pill without the caller knowing its tone.
#pragma once

#include "app/config/status_palette.h"

#include <QColor>
#include <QWidget>

class QPainter;

#include <optional>

namespace tavoro {

enum class StatusPillSize { regular, compact };

// What a pill of a server word shows: its label and tone.
struct StatusPillLook {
  QString label;
  StatusTone tone = StatusTone::neutral;
};

struct StatusPillLabelOptions {
  QString fallback = QStringLiteral("—");
  bool outlined = false;
  StatusPillSize size = StatusPillSize::regular;
};

class StatusPill : public QWidget {
  Q_OBJECT
 public:
  using LabelOptions = StatusPillLabelOptions;

  // `label` is shown as given.
  StatusPill(const QString& label, StatusTone tone, StatusPillSize size = StatusPillSize::regular,
             bool outlined = false, std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

  // The trimmed label in its display form (StatusPalette::formatLabel), or the fallback when it is
  // empty; the tone of the trimmed label. Never fails.
  static StatusPill* forLabel(const std::optional<QString>& label, const LabelOptions& options,
                              QWidget* parent = nullptr);
  static StatusPill* forLabel(const std::optional<QString>& label, QWidget* parent = nullptr) {
    return forLabel(label, LabelOptions{}, parent);
  }

  // What `forLabel` shows, for painted pills.
  static StatusPillLook lookForLabel(const std::optional<QString>& label, const QString& fallback);

  QString label() const { return _label; }
  StatusTone tone() const { return _tone; }
  StatusPillSize pillSize() const { return _size; }
  bool isOutlined() const { return _outlined; }
  std::optional<QColor> overrideColor() const { return _color; }
  void setLabel(const QString& label);

  // Colours as painted now (they follow the theme).
  QColor textColor() const;
  QColor fillColor() const;
  // Only outlined pills draw their border.
  QColor borderColor() const;
  QFont labelFont() const { return labelFontFor(_size); }
  QMargins padding() const { return paddingFor(_size); }
  static QFont labelFontFor(StatusPillSize size);
  static QMargins paddingFor(StatusPillSize size);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Paints a pill of the given look into `box` (what the widget paints; painted table cells share
  // it). No border when `border` is empty.
  static void paintPill(QPainter& painter, const QRect& box, const QString& label, const QColor& text,
                        const QColor& fill, std::optional<QColor> border, const QFont& font,
                        const QMargins& padding);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _label;
  StatusTone _tone;
  StatusPillSize _size;
  bool _outlined;
  std::optional<QColor> _color;
};

}  // namespace tavoro
