// The save contract of the edit-in-place fields. A field never saves anything itself: it hands the
// new value to the screen's `EditInPlaceSave<T>` and shows whatever value the screen passes on its
// next build. The task fails by throwing; the exception's text (`errorText`) is what an editor that
// stays open may show.
//
// A screen that already runs a save of the same kind refuses the next one with `SaveInProgress`:
//
//   field->setOnSave([this](QString notes) -> QCoro::Task<void> {
//     if (_savingNotes) return SaveInProgress::task();
//     return saveNotes(std::move(notes));  // a member coroutine, never a capturing lambda one
//   });
//
// Editors that wait for the save run it through `runEditInPlaceSave` and get back ok, refused (with
// the refusal's text) or failed (with the error's text); nothing it runs throws past it.
#pragma once

#include "app/helpers/error_text.h"

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorotask.h>

namespace tavoro {

// The save callback: gets the new value, completes when the screen has saved it, throws on failure.
template <typename T>
using EditInPlaceSave = std::function<QCoro::Task<void>(T value)>;

// The one named refusal: a save of the same kind is already running.
class SaveInProgress : public std::runtime_error {
 public:
  SaveInProgress() : std::runtime_error(message().toStdString()) {}
  static QString message() { return QStringLiteral("Please wait for the current save to finish."); }
  // A task that fails at once with the refusal, for a save callback to return.
  static QCoro::Task<void> task() { throw SaveInProgress(); co_return; }
};

enum class EditInPlaceSaveStatus { ok, refused, failed };

struct EditInPlaceSaveResult {
  EditInPlaceSaveStatus status = EditInPlaceSaveStatus::ok;
  QString text;  // empty when ok; the refusal's or the error's text otherwise
  bool ok() const { return status == EditInPlaceSaveStatus::ok; }
};

// Runs `save` on `value` and reports how it ended. Holds the callback for the whole wait, so the
// state a callback captures lives as long as its task. A missing callback counts as a failure.
template <typename T>
QCoro::Task<EditInPlaceSaveResult> runEditInPlaceSave(EditInPlaceSave<T> save, T value) {
  if (!save) co_return EditInPlaceSaveResult{EditInPlaceSaveStatus::failed, QStringLiteral("Nothing saves this value.")};
  try {
    co_await save(std::move(value));
    co_return EditInPlaceSaveResult{};
  } catch (const SaveInProgress&) {
    co_return EditInPlaceSaveResult{EditInPlaceSaveStatus::refused, SaveInProgress::message()};
  } catch (...) {
    co_return EditInPlaceSaveResult{EditInPlaceSaveStatus::failed, errorText(std::current_exception())};
  }
}

// For saves nobody waits for: holds the callback while its task runs and lets a failure through,
// so `runDetached(holdEditInPlaceSave(save, value), "...")` logs it.
template <typename T>
QCoro::Task<void> holdEditInPlaceSave(EditInPlaceSave<T> save, T value) {
  if (!save) co_return;
  co_await save(std::move(value));
}

}  // namespace tavoro
