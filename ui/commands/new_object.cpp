/*
 * After a confirmation, swaps CurrentObject for an empty one and resets what was remembered about
 * the old one's origin.
 */
#include "model/wire_object.h"
#include "ui/commands/command_support.h"
#include "ui/main_window.h"
#include "ui/windows/rotation_view_window.h"

void MainWindow::CmNewObject() {
  constexpr std::string_view kCaption = "Подтверждение создания объекта";
  if (Services().MessageBox(this, "Вы действительно хотите удалить текущий и создать новый объект?",
                            kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Both calls form one recorded change, so a single undo restores the old object.
  RecordChange(*this, StepRepaint::NewObject, [] {
    CurrentObject.Release();
    CurrentObject.Create();
  });
  MarkSaved();
  ObjectSource.clear();
  // Zero keeps CmExport from asking about units.
  ImportScale = 0;
  Services().MessageBox(this, "Новый объект успешно создан", kCaption, MB_ICONASTERISK);
  InvalidateFileViews(*this);
  RotationViewWin->PrivateCopy.Release();
}
