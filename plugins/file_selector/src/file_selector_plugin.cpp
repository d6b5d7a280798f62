// Open, save and folder dialogs for the app. The dialog is window-modal but never blocks in a
// nested event loop: the call is answered when the dialog finishes. One dialog at a time.
//
//   openFile {acceptedTypeGroups?, initialDirectory?, confirmButtonText?, multiple?} → [paths]
//   getSavePath {suggestedName?, initialDirectory?, acceptedTypeGroups?, confirmButtonText?}
//       → path | null
//   getDirectoryPath {initialDirectory?, confirmButtonText?} → path | null
// A type group is {label: text, extensions: [text…]}; cancelling gives [] or null.
#include "file_selector/file_selector_plugin.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

enum class Mode { Open, Save, Directory };

// "Label (*.a *.b)" per group; a group without extensions matches every file.
std::optional<QStringList> nameFilters(const QCborValue& groups) {
  // An empty list means no filtering was asked for; nullopt means the groups are malformed and the
  // whole call is refused.
  QStringList filters;
  if (isAbsent(groups)) return filters;
  if (!groups.isArray()) return std::nullopt;
  for (const QCborValue& g : groups.toArray()) {
    if (!g.isMap()) return std::nullopt;
    const QCborMap group = g.toMap();
    const QCborValue label = group.value(QStringLiteral("label"));
    const QCborValue extensions = group.value(QStringLiteral("extensions"));
    if (!isAbsent(label) && !label.isString()) return std::nullopt;
    if (!isAbsent(extensions) && !extensions.isArray()) return std::nullopt;
    QStringList patterns;
    // Absent extensions convert to an empty array, so the loop is skipped and the group falls back
    // to "*" below.
    for (const QCborValue& e : extensions.toArray()) {
      if (!e.isString()) return std::nullopt;
      // Both ".png" and "*.png" are reduced to "png" and end up as "*.png"; "tar.gz" keeps its
      // inner dot. A bare "*" is stripped to nothing and rejected, so matching every file is
      // requested by leaving the extensions out.
      QString ext = e.toString().trimmed();
      while (ext.startsWith(QLatin1Char('.')) || ext.startsWith(QLatin1Char('*'))) ext.remove(0, 1);
      // Filter syntax characters would break the pattern list.
      if (ext.isEmpty() || ext.contains(QLatin1Char(' ')) || ext.contains(QLatin1Char('(')) ||
          ext.contains(QLatin1Char(')')))
        return std::nullopt;
      patterns << QStringLiteral("*.") + ext;
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    QString name = label.isString() ? label.toString().trimmed() : QString();
    // Parentheses in the label could be mistaken for the pattern list that follows it.
    name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    if (name.isEmpty()) name = patterns.join(QLatin1Char(' '));
    // Label "Images" with "png" and ".jpg" gives "Images (*.png *.jpg)". Both texts are
    // substituted in one pass, so a "%2" inside a label stays as it is.
    filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

// Holds no pending call itself: the result sink lives in the dialog's signal connections, and
// _dialog only tells whether a dialog still exists.
class FileSelectorPlugin final : public ChannelPlugin {
 public:
  explicit FileSelectorPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/file_selector")),
        _view(registrar.view()) {}

  // Deleting an open dialog emits destroyed, which answers its pending call as cancelled. Deleting
  // null does nothing.
  ~FileSelectorPlugin() override { delete _dialog.data(); }

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (call.method == QLatin1String("openFile"))
      show(Mode::Open, call, result);
    else if (call.method == QLatin1String("getSavePath"))
      show(Mode::Save, call, result);
    else if (call.method == QLatin1String("getDirectoryPath"))
      show(Mode::Directory, call, result);
    else
      result.notImplemented();
  }

 private:
  void show(Mode mode, const engine::MethodCall& call, const engine::MethodResultSink& result) {
    if (!isMapOrAbsent(call.arguments))
      return answerBadArgs(result, QStringLiteral("The arguments must be a map"));
    QString initialDirectory, confirmText, suggestedName;
    bool multiple = false;
    if (!optionalText(call, u"initialDirectory", initialDirectory) ||
        !optionalText(call, u"confirmButtonText", confirmText) ||
        !optionalText(call, u"suggestedName", suggestedName) ||
        !optionalBool(call, u"multiple", multiple))
      return answerBadArgs(result, QStringLiteral("An argument has the wrong type"));
    // Checked for folder dialogs too, although they do not use the filters. All argument checks
    // come before the dialog is created, so a refused call leaves nothing behind.
    const auto filters = nameFilters(call.arg(u"acceptedTypeGroups"));
    if (!filters)
      return answerBadArgs(
          result, QStringLiteral("\"acceptedTypeGroups\" must be a list of {label, extensions}"));
    // The pointer becomes null when the dialog object is deleted, not when its window closes.
    if (_dialog)
      return result.error(QStringLiteral("busy"), QStringLiteral("A file dialog is already open"));

    // The top-level window is the parent, so window modality covers the whole window. Without a
    // view the dialog has no parent, and the plugin's destructor is what cleans it up.
    auto* dialog = new QFileDialog(_view ? _view->window() : nullptr);
    dialog->setObjectName(QStringLiteral("file_selector_dialog"));
    // Without this a finished dialog would live on, and every later call would be answered with
    // "busy".
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    switch (mode) {
      case Mode::Open:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        break;
      case Mode::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
      case Mode::Directory:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!initialDirectory.isEmpty()) dialog->setDirectory(initialDirectory);
    // With no groups given, the dialog keeps its default filter.
    if (mode != Mode::Directory && !filters->isEmpty()) dialog->setNameFilters(*filters);
    if (mode == Mode::Save && !suggestedName.isEmpty()) dialog->selectFile(suggestedName);
    if (!confirmText.isEmpty()) dialog->setLabelText(QFileDialog::Accept, confirmText);

    // Answered exactly once: when the dialog finishes, or as cancelled when it is destroyed
    // unfinished (the engine went away).
    const QCborValue cancelled =
        mode == Mode::Open ? QCborValue(QCborArray()) : QCborValue(nullptr);
    // The sink is captured by value, which keeps the call answerable after show has returned.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, mode, result, cancelled](int code) {
                       // The result code has to be checked because selectedFiles can name the
                       // current folder even when the user picked nothing.
                       const QStringList files =
                           code == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
                       if (files.isEmpty())
                         result.success(cancelled);
                       else
                         result.success(mode == Mode::Open ? QCborValue(toCborList(files))
                                                           : QCborValue(files.first()));
                     });
    // Also fires after a normal finish; the sink then ignores this second answer. The lambda holds
    // only copies, so it can run while the plugin is being destroyed.
    QObject::connect(dialog, &QObject::destroyed,
                     [result, cancelled] { result.success(cancelled); });
    _dialog = dialog;
    // Unlike exec, open returns at once.
    dialog->open();
  }

  // Becomes null if the view is destroyed before the plugin.
  QPointer<QWidget> _view;
  QPointer<QFileDialog> _dialog;
};

}  // namespace
}  // namespace tavoro::plugins

// A null registrar is ignored by registerPlugin, and no plugin is created.
extern "C" void FileSelectorPluginRegisterWithRegistrar(
    tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::FileSelectorPlugin>(registrar);
}
