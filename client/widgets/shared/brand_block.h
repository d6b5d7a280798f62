// The brand mark of the signed-out pages: the logo ("images/logo.png", 88 × 88, corners rounded
// by 14) and 14 px below it "Tavoro" in white (22 px, bold, letter spacing 4), centred.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace tavoro {

class BrandBlock : public QWidget {
  Q_OBJECT

 public:
  static constexpr int logoSize = 88;
  static constexpr int gap = 14;

  // The parts are named `<namePrefix>_logo` and `<namePrefix>_brand_name`.
  explicit BrandBlock(const QString& namePrefix, QWidget* parent = nullptr);

  QLabel* logo() const { return _logo; }
  QLabel* name() const { return _name; }

  // The logo image at `size`, corners rounded by 14 (drawn at twice the size for sharp scaling).
  static QPixmap roundedLogo(int size = logoSize);

 private:
  QLabel* _logo;
  QLabel* _name;
};

}  // namespace tavoro
