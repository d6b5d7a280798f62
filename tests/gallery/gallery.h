// The widget gallery: every member of the kit in light and dark, at desktop and phone sizes.
// Each family registers a section from its own file under sections/.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace tavoro::gallery {

struct Context {
  bool dark = false;
  bool phone = false;
  QSize size;
};

struct Section {
  QString name;
  // Builds the section's page; the gallery puts it in a scroll area filling the window.
  std::function<QWidget*(const Context&)> build;
  // Optional: runs once the window shows, to open overlays (sheets, sidebars, dialogs) that the
  // screenshot should include.
  std::function<void(QWidget* page, const Context&)> open;
};

int registerSection(Section section);
const std::vector<Section>& sections();

// A titled group of samples laid out vertically, for section pages.
QWidget* sampleGroup(const QString& title, const QList<QWidget*>& samples, QWidget* parent = nullptr);

// A plain page with one caption at its top left: what a section's overlays open over.
QWidget* captionPage(const QString& caption);

// Signs Ana in as an administrator of store `storeId` (registering the services when no section
// has yet), for sections whose panels load through the app's requests.
void signInGalleryStoreAdmin(int storeId);

}  // namespace tavoro::gallery

// Registers a section built by the function body that follows.
#define TAVORO_GALLERY_SECTION(id, title)                                                   \
  static QWidget* id##_build(const ::tavoro::gallery::Context& ctx);                       \
  [[maybe_unused]] static const int id##_registered =                                      \
      ::tavoro::gallery::registerSection({title, id##_build, {}});                          \
  static QWidget* id##_build([[maybe_unused]] const ::tavoro::gallery::Context& ctx)
