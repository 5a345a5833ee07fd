/*
 * Shows message boxes, template dialogs and file name dialogs over an owner window, or without a
 * parent when the owner is null, and reports how each ended as an ID code. Captions, messages and
 * file type names are translated on the way in; a chosen path goes back to the caller as UTF-8.
 */
#include "platform/qt/qt_services.h"

#include <QGridLayout>
#include <QMessageBox>
#include <cstdio>

#include "platform/qt/caption_width.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/file_name_dialog.h"
#include "platform/qt/text_util.h"
#include "platform/qt/translation.h"
#include "platform/qt/window_impl.h"

namespace {

QWidget* FrameOf(PlatformWindow* owner) {
  return owner ? owner->impl().frame.data() : nullptr;
}

// The icon is one number held in bits 4 to 7, not a set of separate bits, so it is masked out and
// compared whole: flags of 0x34 give 0x30 here, a warning, and leave 4 for the choice of buttons.
QMessageBox::Icon BoxIcon(unsigned flags) {
  switch (flags & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A box is as wide as its caption needs, so that the window manager does not cut it: a
// strut across the whole layout, below everything else.
void KeepCaptionWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  // The layout adds its margins outside the strut, so they come off first: a caption needing 300
  // with margins of 10 on each side gets a strut of 280.
  const int strut = CaptionFitWidth(box.windowTitle()) - margins.left() - margins.right();
  // rowCount() is one past the last row, so the strut gets a new row of no height; the layout then
  // owns it.
  grid->addItem(new QSpacerItem(strut, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int QtServices::MessageBox(PlatformWindow* owner, std::string_view text,
                           std::string_view caption, unsigned flags) {
  const bool yesNo = (flags & 0x0F) == MB_YESNO;
  QMessageBox box(BoxIcon(flags), TranslatedText(caption), TranslatedText(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, FrameOf(owner));
  // Keeps Qt from reading a message that holds tags as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  // Escape answers No; the other box has a single button, so however it is closed the result is
  // IDOK.
  if (yesNo) box.setEscapeButton(QMessageBox::No);
  KeepCaptionWhole(box);
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return IDYES;
  if (answer == QMessageBox::No) return IDNO;
  return IDOK;
}

int QtServices::RunDialog(PlatformWindow* owner, std::string_view templateName,
                          std::span<const TransferField> fields) {
  QWidget* parent = owner ? owner->impl().client : nullptr;
  std::unique_ptr<QDialog> dialog = BuildDialog(templateName, fields, parent);
  if (!dialog) {
    std::fprintf(stderr, "voxtrel: no dialog template \"%.*s\"\n",
                 static_cast<int>(templateName.size()), templateName.data());
    // To the caller a missing template looks like a dialog that was cancelled.
    return IDCANCEL;
  }
  return RunBuiltDialog(std::move(dialog));
}

int QtServices::TypedFileNameDialog(PlatformWindow* owner, FileDialogKind kind,
                                    std::string& fileName, std::span<const FileType> types,
                                    std::size_t& chosen) {
  if (types.empty()) return FileNameDialog(owner, kind, fileName);
  QStringList filters;
  for (const FileType& type : types)
    filters << TranslatedText(type.name) + QStringLiteral(" (") + ToQString(type.patterns) +
                   QLatin1Char(')');
  // An index past the end falls back to the first type: with three types, 5 becomes 0.
  int selected = chosen < types.size() ? static_cast<int>(chosen) : 0;
  const QString path = RunFileNameDialog(FrameOf(owner), kind == FileDialogKind::Open,
                                         ToQString(fileName), filters, selected);
  // A null path means no name was chosen; `fileName` and `chosen` then keep their values.
  if (path.isNull()) return IDCANCEL;
  chosen = static_cast<std::size_t>(selected);
  const QByteArray bytes = path.toUtf8();
  fileName.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return IDOK;
}

int QtServices::FileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName) {
  const QString chosen =
      RunFileNameDialog(FrameOf(owner), kind == FileDialogKind::Open, ToQString(fileName));
  if (chosen.isNull()) return IDCANCEL;
  const QByteArray path = chosen.toUtf8();
  fileName.assign(path.constData(), static_cast<std::size_t>(path.size()));
  return IDOK;
}
