// A window's child controls: buttons and edit fields, found by id.
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/edit_filter.h"
#include "platform/qt/text_util.h"
#include "platform/qt/translation.h"
#include "platform/qt/window_impl.h"

// Adds a button to the client widget and files it under its id for the other methods. The caption
// is translated before its ampersands are doubled, because the catalogue is searched by the text
// as the program wrote it.
void PlatformWindow::AddButton(int id, std::string_view caption, int x, int y, int width,
                               int height, bool defaultLook) {
  auto* button = new QPushButton(LiteralMnemonicText(TranslatedUtf8(caption)), impl_->client);
  button->setObjectName(QStringLiteral("id%1").arg(id));
  button->setAutoDefault(false);
  button->setDefault(defaultLook);
  button->setGeometry(x, y, width, height);
  QObject::connect(button, &QPushButton::clicked, button, [this, id] { ButtonClicked(id); });
  button->show();
  impl_->controls[id] = button;
}

void PlatformWindow::AddEdit(int id, std::string_view text, int x, int y, int width, int height,
                             int typedLimit) {
  QLineEdit* edit = CreateRuledEdit(impl_->client, TranslatedText(text), typedLimit, false);
  edit->setObjectName(QStringLiteral("id%1").arg(id));
  edit->setGeometry(x, y, width, height);
  // With the cursor at 0, a text wider than the field shows its beginning.
  edit->setCursorPosition(0);
  edit->show();
  impl_->controls[id] = edit;
}

void PlatformWindow::SetToolTip(int id, std::string_view text) {
  const auto it = impl_->controls.find(id);
  if (it != impl_->controls.end()) it->second->setToolTip(TranslatedText(text));
}

// An unknown id, or a control that is neither edit field nor button, gives an empty string.
std::string PlatformWindow::GetDlgItemText(int id, std::size_t size) const {
  auto it = impl_->controls.find(id);
  if (it == impl_->controls.end()) return {};
  if (auto* edit = qobject_cast<QLineEdit*>(it->second)) return TextForBuffer(edit->text(), size);
  if (auto* button = qobject_cast<QPushButton*>(it->second)) {
    QString text = button->text();
    // Undoes the doubling of LiteralMnemonicText: "A&&B" on the button is returned as "A&B".
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    return TextForBuffer(text, size);
  }
  return {};
}

// Unlike AddButton and AddEdit, this shows the text untranslated, so the caller passes it as it is
// to appear. An unknown id is ignored.
void PlatformWindow::SetDlgItemText(int id, std::string_view text) {
  auto it = impl_->controls.find(id);
  if (it == impl_->controls.end()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(it->second)) SetEditText(edit, ToQString(text));
  else if (auto* button = qobject_cast<QPushButton*>(it->second))
    button->setText(LiteralMnemonicText(text));
}
