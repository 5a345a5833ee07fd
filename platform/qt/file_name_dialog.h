#pragma once
// The file-name dialog in its open and save kinds: Qt's own (non-native) file dialog with
// the program's rules for what a typed text means.
#include <QString>

class QWidget;

// Runs the dialog, owned by `owner`, starting from `initial` (a pattern, a path or
// nothing). Returns the full path chosen, or a null string when the dialog was cancelled.
QString RunFileNameDialog(QWidget* owner, bool openKind, const QString& initial);
