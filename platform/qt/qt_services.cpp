#include "platform/qt/qt_services.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "platform/qt/dialog_builder.h"
#include "platform/qt/text_util.h"
#include "platform/qt/translation.h"
#include "platform/qt/window_impl.h"

namespace {

QWidget* FrameOf(PlatformWindow* owner) {
  return owner ? owner->impl().frame.data() : nullptr;
}

QMessageBox::Icon BoxIcon(unsigned flags) {
  switch (flags & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The extension a pattern or a path gives a name typed without one ("wox" from "*.wox").
QString DefaultSuffix(const QString& text) {
  const QString suffix = QFileInfo(text).suffix();
  if (suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?'))) return {};
  return suffix;
}

}  // namespace

int QtServices::MessageBox(PlatformWindow* owner, std::string_view text,
                           std::string_view caption, unsigned flags) {
  const bool yesNo = (flags & 0x0F) == MB_YESNO;
  QMessageBox box(BoxIcon(flags), TranslatedText(caption), TranslatedText(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, FrameOf(owner));
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  if (yesNo) box.setEscapeButton(QMessageBox::No);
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
    return IDCANCEL;
  }
  return RunBuiltDialog(std::move(dialog));
}

int QtServices::FileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName) {
  const bool open = kind == FileDialogKind::Open;
  QFileDialog dialog(FrameOf(owner), open ? QStringLiteral("File Open") : QStringLiteral("File Save As"));
  dialog.setObjectName(open ? QStringLiteral("FileOpen") : QStringLiteral("FileSaveAs"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (open) {
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program replaces the file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  const QString initial = ToQString(fileName);
  if (initial.contains(QLatin1Char('*')) || initial.contains(QLatin1Char('?'))) {
    dialog.setDirectory(QDir::currentPath());
    dialog.setNameFilter(initial);
  } else if (!initial.isEmpty()) {
    const QFileInfo info(initial);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  } else {
    dialog.setDirectory(QDir::currentPath());
  }
  dialog.setDefaultSuffix(DefaultSuffix(initial));
  if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return IDCANCEL;
  const QByteArray path = QFileInfo(chosen.front()).absoluteFilePath().toUtf8();
  fileName.assign(path.constData(), static_cast<std::size_t>(path.size()));
  return IDOK;
}
