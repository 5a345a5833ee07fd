#include "platform/qt/edit_filter.h"

#include <QKeyEvent>
#include <algorithm>

EditRules::EditRules(QLineEdit* edit, int typedLimit, bool digitsOnly)
    : QValidator(edit), edit_(edit), typedLimit_(typedLimit), digitsOnly_(digitsOnly) {
  accepted_ = edit->text();
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
  if (digitsOnly_) edit->installEventFilter(this);
}

bool EditRules::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  for (QChar c : key->text())
    if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return true;
  return false;
}

QValidator::State EditRules::validate(QString& input, int&) const {
  const QString& old = accepted_;
  // The inserted part: what lies between the common beginning and the common end.
  const qsizetype shorter = std::min(old.size(), input.size());
  qsizetype prefix = 0;
  while (prefix < shorter && old[prefix] == input[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
    ++suffix;
  const QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
  // Deleting is always allowed; an insertion that leaves more than the limit is not.
  if (typedLimit_ >= 0 && input.size() > typedLimit_ && !inserted.isEmpty()) return Invalid;
  return Acceptable;
}

void EditRules::SetText(const QString& text) {
  // Seen as no insertion at all, so the text passes the rules whatever its length.
  accepted_ = text;
  edit_->setText(text);
  accepted_ = edit_->text();
}

QLineEdit* CreateRuledEdit(QWidget* parent, const QString& text, int typedLimit,
                           bool digitsOnly) {
  auto* edit = new QLineEdit(parent);
  auto* rules = new EditRules(edit, typedLimit, digitsOnly);
  edit->setValidator(rules);
  rules->SetText(text);
  return edit;
}

void SetEditText(QLineEdit* edit, const QString& text) {
  if (auto* rules = qobject_cast<const EditRules*>(edit->validator()))
    const_cast<EditRules*>(rules)->SetText(text);
  else
    edit->setText(text);
}
