#pragma once
// The file-name dialog in its open and save kinds: Qt's own (non-native) file dialog with
// the program's rules for what a typed text means.
#include <QString>
#include <QStringList>

class QWidget;

// Runs the dialog, owned by `owner`, starting from `initial` (a pattern, a path or
// nothing). Returns the full path chosen, or a null string when the dialog was cancelled.
QString RunFileNameDialog(QWidget* owner, bool openKind, const QString& initial);

// The same listing `filters` ("Name (*.a *.b)"), starting with filters[chosen] selected; in the
// save kind a name typed without an extension gets the selected filter's, when it has one.
// On a result, `chosen` is the filter selected last.
QString RunFileNameDialog(QWidget* owner, bool openKind, const QString& initial,
                          const QStringList& filters, int& chosen);
