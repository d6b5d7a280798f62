// The clickable value text of the edit-in-place fields: a value, or the empty text its field
// chose, in a style that says whether it is empty, editable (link style and a pencil mark) and, for
// an empty value, whether that is an error (red). Holds no state of its own beyond what it is
// given: callers pass everything through `setParams` on each build.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class QLabel;
class QHBoxLayout;

namespace tavoro {

class AppIconView;

// A text style: font (family, size, weight, italic), colour, underline, line height.
struct EditInPlaceTextStyle {
  QFont font;
  QColor color;
  bool underline = false;
  double lineHeight = 1.3;
  bool operator==(const EditInPlaceTextStyle&) const = default;
};

struct EditInPlaceValueDisplayParams {
  QString text;
  bool enabled = true;
  bool isEmpty = false;
  bool multiLine = false;
  bool isError = false;
  std::optional<EditInPlaceTextStyle> valueStyle;
  std::optional<EditInPlaceTextStyle> emptyValueStyle;
  double fontSize = 13;
  // What the value is (its field's title, "Paper Size"): the click area reads as the button
  // "Paper Size: 80 mm"; without it, as the value alone.
  QString caption;
};

class EditInPlaceValueDisplay : public QWidget {
  Q_OBJECT
 public:
  static constexpr QRgb errorRed = 0xFFEF5350;

  explicit EditInPlaceValueDisplay(QWidget* parent = nullptr);
  explicit EditInPlaceValueDisplay(const EditInPlaceValueDisplayParams& params, QWidget* parent = nullptr);

  void setParams(const EditInPlaceValueDisplayParams& params);
  const EditInPlaceValueDisplayParams& params() const { return _params; }

  // The text style the parameters give (the theme and the primary colour as they are now).
  static EditInPlaceTextStyle resolvedStyle(const EditInPlaceValueDisplayParams& params);
  EditInPlaceTextStyle resolvedStyle() const { return resolvedStyle(_params); }
  // The pencil mark's colour: red for an empty error, else primary at 90 %.
  static QColor iconColor(const EditInPlaceValueDisplayParams& params);

  QLabel* textLabel() const { return _label; }
  AppIconView* iconView() const { return _icon; }
  bool showsIcon() const { return !_iconHolder->isHidden(); }
  // The click area: a Tab stop that a screen reader reads as a button named by the caption and
  // the value, whose press is a click.
  QWidget* tapArea() const { return _area; }

 signals:
  // A click while enabled.
  void tapped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  EditInPlaceValueDisplayParams _params;
  QWidget* _area;
  QHBoxLayout* _row;
  QLabel* _label;
  QWidget* _gap;
  QWidget* _iconHolder;
  AppIconView* _icon;
};

}  // namespace tavoro
