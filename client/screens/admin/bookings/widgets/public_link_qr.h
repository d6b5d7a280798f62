#pragma once
// The QR code of an address in a full-width white box (white in both themes, so any phone camera
// reads it): a 1 px border in the shared border colour, corners of 14 px, the code centred with
// its quiet zone, its side the room inside the box up to 260 px.
#include <QString>
#include <QWidget>

#include <vector>

namespace tavoro {

class PublicLinkQr : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxSide = 260;
  static constexpr int padding = 16;
  static constexpr int radius = 14;
  // Light modules around the code on every side; with the box's white padding the margin comes to
  // about the four modules readers want.
  static constexpr int quietZone = 2;

  explicit PublicLinkQr(const QString& url, QWidget* parent = nullptr);

  QString url() const { return _url; }
  // False when the address could not be encoded (too long for a QR code); the box then says so.
  bool hasCode() const { return _modules > 0; }
  // The code's side (quiet zone included) at the current width.
  int side() const { return sideForWidth(width()); }
  int sideForWidth(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _url;
  int _modules = 0;         // modules per side, without the quiet zone
  std::vector<bool> _dark;  // row by row
};

}  // namespace tavoro
