// The filled main-action button of every screen. Fill: its own colour, else the dynamic primary
// (at 0.7 opacity while busy); white label and icon unless a text colour is given. The label
// reads at 4.5:1 on an opaque fill: where it would not, a white label's fill is shaded (the
// dark-mode primary, a light company colour, a light red) and another label colour is
// (kit::readableFilledText). Without a press action it is disabled: fill at 0.6 and foreground at
// 0.8 opacity, arrow cursor. The primary action of a form carries the identifier "form_submit"
// (setSemanticsIdentifier).
#pragma once

#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/readable_fill.h"

namespace tavoro {

class PrimaryButton : public AppButtonBase {
  Q_OBJECT
 public:
  // An empty label with an icon makes an icon button (no inner padding).
  explicit PrimaryButton(const QString& label, Action onPressed = {}, QWidget* parent = nullptr);

  void setColor(std::optional<QColor> color);
  // Outline width; 2 when an outline colour is set and no width given.
  void setBorderWidth(std::optional<double> width);
  void setBold(bool bold);
  // Resting elevation, 0.5 by default (many screens pass 0).
  void setElevation(double elevation);
  double elevation() const { return _elevation; }

  // The fill before the disabled look: the own colour, else the primary (0.7 while busy), each
  // as the label reads on it.
  QColor backgroundColor() const;
  // The label and icon colour before the disabled look: the text colour, else white, as it reads
  // on the fill.
  QColor labelColor() const;
  QColor fillColor() const override;
  QColor foregroundColor() const override;
  std::optional<QColor> outlineColor() const override;
  double outlineWidth() const override;
  bool labelIsBold() const override { return _bold; }
  int horizontalPadding() const override;
  int minimumContentWidth() const override { return 64; }
  int iconPixelSize() const override { return labelPixelSize() + 4; }

 protected:
  void paintFrame(QPainter& painter, const QRectF& rect) const override;

 private:
  kit::FilledText readableColors() const;

  std::optional<QColor> _color;
  std::optional<double> _borderWidth;
  bool _bold = false;
  double _elevation = 0.5;
};

}  // namespace tavoro
