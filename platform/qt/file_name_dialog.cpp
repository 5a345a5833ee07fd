#include "platform/qt/file_name_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

bool IsPattern(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// The extension a pattern or a path gives a name typed without one ("wox" from "*.wox"). A
// pattern of several extensions gives none.
QString DefaultSuffix(const QString& text) {
  if (IsPattern(text) && text.contains(QLatin1Char(' '))) return {};
  const QString suffix = QFileInfo(text).suffix();
  return IsPattern(suffix) ? QString() : suffix;
}

// What a typed text means is decided here, not by Qt's dialog: a pattern or a directory
// re-lists, and any other name is the answer, in the open kind whether the file exists
// or not (the loader says what is wrong with it).
class FileNameDialog final : public QFileDialog {
 public:
  FileNameDialog(QWidget* owner, bool openKind)
      : QFileDialog(owner, openKind ? QStringLiteral("File Open") : QStringLiteral("File Save As")) {
    setObjectName(openKind ? QStringLiteral("FileOpen") : QStringLiteral("FileSaveAs"));
    setOption(QFileDialog::DontUseNativeDialog);
    // The answer is any name; accept() below refuses nothing that the user typed.
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(openKind ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // The program replaces the file without asking.
    setOption(QFileDialog::DontConfirmOverwrite);
    // The save kind lists directories only.
    if (!openKind) setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDot);
  }

  QString chosen;

  void accept() override {
    QLineEdit* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = field ? field->text() : QString();
    if (IsPattern(typed)) {
      const QFileInfo pattern(directory(), typed);
      if (pattern.absoluteDir() != directory()) setDirectory(pattern.absolutePath());
      setNameFilter(pattern.fileName());
      field->clear();
      return;
    }
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return;
    const QFileInfo info(files.front());
    if (info.isDir()) {
      setDirectory(info.absoluteFilePath());
      if (field) field->clear();
      return;
    }
    if (info.fileName().isEmpty()) return;
    chosen = info.absoluteFilePath();
    QDialog::accept();
  }
};

}  // namespace

QString RunFileNameDialog(QWidget* owner, bool openKind, const QString& initial) {
  FileNameDialog dialog(owner, openKind);
  if (IsPattern(initial)) {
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
  if (dialog.exec() != QDialog::Accepted || dialog.chosen.isEmpty()) return {};
  return dialog.chosen;
}
