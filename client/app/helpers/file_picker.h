#pragma once
// The system's open and save dialogs, reached through the file-selector plugin.
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FilePicker {
public:
  virtual ~FilePicker();
  // The path of one chosen image file; none when cancelled.
  virtual QCoro::Task<std::optional<QString>> openImageFile() = 0;
  // The path chosen to save to; none when cancelled.
  virtual QCoro::Task<std::optional<QString>> savePath(QString suggestedName) = 0;

  // The picker the image helpers use: the plugin channel on the app's messenger unless replaced.
  static FilePicker& current();
  // Replaces it (null restores the channel picker); the caller keeps ownership.
  static void setCurrent(FilePicker* picker);
};

// Calls "tavoro/file_selector" on AppMessenger; a missing messenger or a failed call reads as
// cancelled (and goes to the debug log).
class ChannelFilePicker : public FilePicker {
public:
  QCoro::Task<std::optional<QString>> openImageFile() override;
  QCoro::Task<std::optional<QString>> savePath(QString suggestedName) override;
};

}  // namespace tavoro
