#include "platform/qt/file_name_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>

#include "platform/qt/translation.h"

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

// The patterns of a named filter: what its parentheses hold.
QString FilterPatterns(const QString& filter) {
  const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
  const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close < open) return filter;
  return filter.mid(open + 1, close - open - 1).trimmed();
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
  bool suffixFollowsFilter = false;  // a name typed without an extension gets the filter's

  void accept() override {
    QLineEdit* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = field ? field->text() : QString();
    if (suffixFollowsFilter) setDefaultSuffix(DefaultSuffix(FilterPatterns(selectedNameFilter())));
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

// Qt's file model writes sizes and dates in the system's locale and names a folder in
// English whatever its catalogue; the Russian interface lists them in Russian.
class RussianFileColumns final : public QIdentityProxyModel {
 public:
  explicit RussianFileColumns(const QLocale& locale, QObject* parent)
      : QIdentityProxyModel(parent), locale_(locale) {}

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex source = mapToSource(index);
    if (role != Qt::DisplayRole || !files || !source.isValid())
      return QIdentityProxyModel::data(index, role);
    switch (index.column()) {
      case 1:
        if (!files->isDir(source)) return locale_.formattedDataSize(files->size(source));
        break;
      case 2:
        if (files->isDir(source)) return QStringLiteral("Папка");
        break;
      case 3:
        return locale_.toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  QLocale locale_;
};

// The default locale for as long as the dialog runs: the descriptions of file types
// follow it.
class DefaultLocaleScope {
 public:
  explicit DefaultLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocaleScope() { QLocale::setDefault(previous_); }
  DefaultLocaleScope(const DefaultLocaleScope&) = delete;
  DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;

 private:
  QLocale previous_;
};


QString RunDialog(QWidget* owner, bool openKind, const QString& initial,
                  const QStringList& filters, int* chosen) {
  const bool russian = CurrentUiLanguage() == UiLanguage::Russian;
  const QLocale locale = russian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale();
  const DefaultLocaleScope scope(locale);
  FileNameDialog dialog(owner, openKind);
  dialog.setLocale(locale);
  if (russian) dialog.setProxyModel(new RussianFileColumns(locale, &dialog));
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
  if (chosen && !filters.isEmpty()) {
    if (*chosen < 0 || *chosen >= filters.size()) *chosen = 0;
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[*chosen]);
    dialog.suffixFollowsFilter = true;
  }
  if (dialog.exec() != QDialog::Accepted || dialog.chosen.isEmpty()) return {};
  if (chosen && !filters.isEmpty()) {
    const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
    if (selected >= 0) *chosen = static_cast<int>(selected);
  }
  return dialog.chosen;
}

}  // namespace

QString RunFileNameDialog(QWidget* owner, bool openKind, const QString& initial) {
  return RunDialog(owner, openKind, initial, {}, nullptr);
}

QString RunFileNameDialog(QWidget* owner, bool openKind, const QString& initial,
                          const QStringList& filters, int& chosen) {
  return RunDialog(owner, openKind, initial, filters, &chosen);
}
