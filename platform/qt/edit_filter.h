#pragma once
// What typing may do to an edit field: a limit on the length that typing (or pasting) can
// reach, and an optional digits-only rule for the keyboard; a pasted text is not held to
// digits, so a negative number can still arrive that way. Text set by the program is never
// refused or cut.
#include <QLineEdit>
#include <QString>
#include <QValidator>

class EditRules final : public QValidator {
  Q_OBJECT

 public:
  // typedLimit < 0: no limit.
  EditRules(QLineEdit* edit, int typedLimit, bool digitsOnly);

  State validate(QString& input, int& pos) const override;
  // Refuses keys that would type anything but a digit into a digits-only field.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Sets the field's text as the program does: shown in full whatever the rules.
  void SetText(const QString& text);

 private:
  QLineEdit* edit_;
  int typedLimit_;
  bool digitsOnly_;
  QString accepted_;  // the text before the edit being validated
};

// An edit field with its rules; the field owns them.
QLineEdit* CreateRuledEdit(QWidget* parent, const QString& text, int typedLimit, bool digitsOnly);
// Sets an edit field's text, past its rules if it has any.
void SetEditText(QLineEdit* edit, const QString& text);
