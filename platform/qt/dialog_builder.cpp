#include "platform/qt/dialog_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/caption_width.h"
#include "platform/qt/edit_filter.h"
#include "platform/qt/text_util.h"
#include "platform/qt/translation.h"
#include "platform/resource.h"

namespace {

constexpr int kIconSize = 32;  // an icon control's size: the icon's own

bool ParseInt(std::string_view cell, int& value) {
  const std::optional<int> number = CellNumber(cell);
  if (number) value = *number;
  return number.has_value();
}

// The flags cell: "-" or comma-separated tokens, some of them name=value.
struct Flags {
  explicit Flags(std::string_view cell) {
    if (cell == "-") return;
    while (!cell.empty()) {
      const std::size_t comma = cell.find(',');
      tokens.emplace_back(cell.substr(0, comma));
      if (comma == std::string_view::npos) break;
      cell.remove_prefix(comma + 1);
    }
  }
  bool Has(std::string_view token) const {
    for (const std::string& t : tokens)
      if (t == token) return true;
    return false;
  }
  std::string Value(std::string_view name) const {
    for (const std::string& t : tokens)
      if (t.size() > name.size() && t.compare(0, name.size(), name) == 0 &&
          t[name.size()] == '=')
        return t.substr(name.size() + 1);
    return {};
  }
  std::vector<std::string> tokens;
};

struct Row {
  std::string kind;
  int id = -1;
  int x = 0, y = 0, w = 0, h = 0;
  Flags flags{"-"};
  std::string text;
};

bool ReadRow(const ResourceRow& cells, Row& row) {
  if (cells.size() < 8) return false;
  row.kind = cells[0];
  if (cells[1] != "-" && !ParseInt(cells[1], row.id)) return false;
  if (!ParseInt(cells[2], row.x) || !ParseInt(cells[3], row.y) || !ParseInt(cells[4], row.w) ||
      !ParseInt(cells[5], row.h))
    return false;
  row.flags = Flags(cells[6]);
  // The text is the last cell; a text with tabs in it is joined back together.
  row.text = cells[7];
  for (std::size_t i = 8; i < cells.size(); ++i) row.text += "\t" + cells[i];
  return true;
}

QFont DialogFont(const Flags& flags) {
  const std::string font = flags.Value("font");
  const std::size_t colon = font.find(':');
  if (font.empty() || font == "system" || colon == std::string::npos) return QApplication::font();
  int points = 0;
  if (!ParseInt(font.substr(colon + 1), points) || points <= 0) return QApplication::font();
  return QFont(ToQString(std::string_view(font).substr(0, colon)), points);
}

// Dialog units: a quarter of the font's average character width across, an eighth of
// its height down. The average is taken over the Latin letters, rounded to whole pixels.
struct Units {
  explicit Units(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    cx = (letters / 26 + 1) / 2;
    cy = metrics.height();
  }
  int X(int units) const { return units * cx / 4; }
  int Y(int units) const { return units * cy / 8; }
  QRect Rect(const Row& row) const {
    return QRect(X(row.x), Y(row.y), X(row.w), Y(row.h));
  }
  int cx, cy;
};

Qt::Alignment TextAlignment(const Flags& flags) {
  const std::string align = flags.Value("align");
  if (align == "center") return Qt::AlignHCenter;
  if (align == "right") return Qt::AlignRight;
  return Qt::AlignLeft;
}

void SetSunken(QFrame* frame) { frame->setFrameStyle(QFrame::Panel | QFrame::Sunken); }

// The pixels a control's own frame and margins take beside its text.
constexpr int kLabelFrame = 1;    // a sunken label's frame, each side
constexpr int kButtonPadding = 8; // a push button's bevel and margins, both sides
constexpr int kEditPadding = 10;  // a line edit's frame, margins and cursor, both sides
constexpr int kCheckIndicator = 24;  // a check box's box and the gap after it

// The longest text a bound field can hold: capacity - 1 digits.
std::size_t FieldLength(int id, std::span<const TransferField> fields) {
  for (const TransferField& field : fields)
    if (field.id == id && field.capacity > 0) return field.capacity - 1;
  return 0;
}

// Which way a template's texts overflow their controls at given units, if at all.
struct Overflow {
  bool across = false, down = false;
};

// Labels, buttons and group titles at the dialog's font, and a full field's digits.
Overflow TextsOverflow(const std::vector<Row>& rows, const QFont& font, const Units& units,
                       std::span<const TransferField> fields) {
  const QFontMetrics metrics(font);
  Overflow overflow;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const QString text = ToQString(row.text);
    const QRect rect = units.Rect(row);
    if (row.kind == "label" && !text.isEmpty() && row.h >= 16) {
      // Words wrap as the label itself lays them out.
      QLabel label(text);
      label.setFont(font);
      label.setWordWrap(true);
      label.setAlignment(TextAlignment(row.flags) | Qt::AlignTop);
      if (row.flags.Has("sunken")) SetSunken(&label);
      overflow.down |= label.heightForWidth(rect.width()) > rect.height();
    } else if (row.kind == "label" && !text.isEmpty()) {
      const int frame = row.flags.Has("sunken") ? 2 * kLabelFrame : 0;
      overflow.across |= metrics.horizontalAdvance(text) > rect.width() - frame;
      overflow.down |= metrics.height() > rect.height() - frame;
    } else if (row.kind == "button") {
      overflow.across |= metrics.horizontalAdvance(text) + kButtonPadding > rect.width();
    } else if (row.kind == "group" && !text.isEmpty()) {
      overflow.across |=
          metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth() > rect.width();
    } else if (row.kind == "check" || row.kind == "radio") {
      overflow.across |= metrics.horizontalAdvance(text) + kCheckIndicator > rect.width();
    } else if (row.kind == "edit" && !row.flags.Has("scroll")) {
      // A field marked to scroll shows what it is given, however long; others fit their digits.
      const std::size_t length = FieldLength(row.id, fields);
      if (length == 0) continue;
      const QString digits(static_cast<qsizetype>(length), QLatin1Char('0'));
      overflow.across |= metrics.horizontalAdvance(digits) + kEditPadding > rect.width();
    }
  }
  return overflow;
}

// The font's units, widened or heightened where a text would not fit whole, so that no
// text needs a smaller font; never more than twice the font's own.
Units FittingUnits(const std::vector<Row>& rows, const QFont& font,
                   std::span<const TransferField> fields) {
  Units units(font);
  const int widest = 2 * units.cx, tallest = 2 * units.cy;
  for (;;) {
    const Overflow overflow = TextsOverflow(rows, font, units, fields);
    const bool across = overflow.across && units.cx < widest;
    const bool down = overflow.down && units.cy < tallest;
    if (!across && !down) return units;
    units.cx += across;
    units.cy += down;
  }
}

class TemplateDialog final : public QDialog {
 public:
  TemplateDialog(QWidget* parent, std::span<const TransferField> fields)
      : QDialog(parent), fields_(fields.begin(), fields.end()) {}

  void Bind(int id, QLineEdit* edit) { edits_.push_back({id, edit}); }
  void Bind(int id, QAbstractButton* check) { checks_.push_back({id, check}); }

  // Shows every bound entry in its field; a read-only field shows it in the program's
  // language, a check box or a radio button is checked by "1".
  void LoadFields() {
    for (const TransferField& field : fields_) {
      if (field.capacity == 0) continue;
      const std::string_view entry(field.entry, strnlen(field.entry, field.capacity));
      if (QAbstractButton* check = CheckFor(field.id)) check->setChecked(entry == "1");
      QLineEdit* edit = EditFor(field.id);
      if (!edit) continue;
      edit->setMaxLength(static_cast<int>(field.capacity - 1));
      SetEditText(edit, edit->isReadOnly() ? TranslatedText(entry) : ToQString(entry));
      edit->setCursorPosition(0);
    }
  }

  void Confirm() {
    for (const TransferField& field : fields_) {
      if (field.capacity == 0) continue;
      if (QAbstractButton* check = CheckFor(field.id); check && field.capacity > 1) {
        field.entry[0] = check->isChecked() ? '1' : '0';
        field.entry[1] = '\0';
      }
      QLineEdit* edit = EditFor(field.id);
      if (!edit || edit->isReadOnly()) continue;
      const std::string text = TextForBuffer(edit->text(), field.capacity);
      std::memcpy(field.entry, text.c_str(), text.size() + 1);
    }
    done(1);
  }

  // Escape and the close box.
  void reject() override { done(2); }

 private:
  QLineEdit* EditFor(int id) const {
    for (const auto& [editId, edit] : edits_)
      if (editId == id) return edit;
    return nullptr;
  }

  QAbstractButton* CheckFor(int id) const {
    for (const auto& [checkId, check] : checks_)
      if (checkId == id) return check;
    return nullptr;
  }

  std::vector<TransferField> fields_;
  std::vector<std::pair<int, QLineEdit*>> edits_;
  std::vector<std::pair<int, QAbstractButton*>> checks_;  // check boxes and radio buttons
};

QWidget* BuildButton(TemplateDialog* dialog, const Row& row) {
  auto* button = new QPushButton(LiteralMnemonicText(row.text), dialog);
  button->setAutoDefault(true);
  if (row.id == 1) {
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog] { dialog->Confirm(); });
  } else if (row.id == 2) {
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
  }
  return button;
}

QWidget* BuildEdit(TemplateDialog* dialog, const Row& row) {
  QLineEdit* edit = CreateRuledEdit(dialog, ToQString(row.text), -1, row.flags.Has("digits"));
  edit->setReadOnly(row.flags.Has("readonly"));
  dialog->Bind(row.id, edit);
  return edit;
}

QWidget* BuildCheck(TemplateDialog* dialog, const Row& row) {
  auto* check = new QCheckBox(LiteralMnemonicText(row.text), dialog);
  dialog->Bind(row.id, check);
  return check;
}

// The radio buttons of a dialog are one choice: checking one clears the others.
QWidget* BuildRadio(TemplateDialog* dialog, const Row& row) {
  auto* radio = new QRadioButton(LiteralMnemonicText(row.text), dialog);
  dialog->Bind(row.id, radio);
  return radio;
}

QWidget* BuildLabel(TemplateDialog* dialog, const Row& row) {
  auto* label = new QLabel(ToQString(row.text), dialog);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(TextAlignment(row.flags) | Qt::AlignTop);
  // A label of two lines or more (8 units a line) wraps its words.
  label->setWordWrap(row.h >= 16);
  if (row.flags.Has("sunken")) SetSunken(label);
  return label;
}

QWidget* BuildGroup(TemplateDialog* dialog, const Row& row) {
  auto* group = new QGroupBox(LiteralMnemonicText(row.text), dialog);
  group->setAlignment(TextAlignment(row.flags));
  return group;
}

QWidget* BuildFrame(TemplateDialog* dialog, const Row& row) {
  auto* frame = new QFrame(dialog);
  frame->setLineWidth(1);
  const QFrame::Shape shape = row.kind == "frame"   ? QFrame::Box
                              : row.kind == "vline" ? QFrame::VLine
                                                    : QFrame::HLine;
  frame->setFrameStyle(shape | QFrame::Sunken);
  return frame;
}

QWidget* BuildIcon(TemplateDialog* dialog, const Row& row) {
  auto* label = new QLabel(dialog);
  std::string name = row.flags.Value("icon");
  if (name.empty()) name = row.text;
  label->setPixmap(QPixmap(QStringLiteral(":/resources/icons/%1-%2.png")
                               .arg(ToQString(name))
                               .arg(kIconSize)));
  label->setAccessibleName(ToQString(name));
  if (row.flags.Has("sunken")) SetSunken(label);
  return label;
}

// The control of each kind a template names; a kind not here builds nothing.
struct ControlKind {
  std::string_view kind;
  QWidget* (*build)(TemplateDialog* dialog, const Row& row);
};
constexpr ControlKind kControlKinds[] = {
    {"button", BuildButton}, {"edit", BuildEdit},   {"check", BuildCheck},
    {"radio", BuildRadio},   {"label", BuildLabel}, {"group", BuildGroup},
    {"frame", BuildFrame},   {"vline", BuildFrame}, {"hline", BuildFrame},
    {"icon", BuildIcon},
};

QWidget* BuildControl(TemplateDialog* dialog, const Row& row) {
  for (const ControlKind& kind : kControlKinds)
    if (row.kind == kind.kind) return kind.build(dialog, row);
  return nullptr;
}

// Where a control stands. An icon control takes the icon's own size (and its frame's); an
// etched line is at least two pixels across, so that both its dark and light half show.
QRect ControlRect(const Row& row, const Units& units) {
  QRect rect = units.Rect(row);
  const int frame = row.flags.Has("sunken") ? 2 * kLabelFrame : 0;
  if (row.kind == "icon") rect.setSize(QSize(kIconSize + frame, kIconSize + frame));
  if (row.kind == "vline") rect.setWidth(std::max(rect.width(), 2));
  if (row.kind == "hline") rect.setHeight(std::max(rect.height(), 2));
  return rect;
}

// The template's rows that read; the first is the dialog's own.
std::vector<Row> ReadRows(std::string_view templateText) {
  std::vector<Row> rows;
  for (const ResourceRow& cells : ReadTable(templateText)) {
    Row row;
    if (ReadRow(cells, row)) rows.push_back(std::move(row));
  }
  return rows;
}

// Builds the controls of rows[1..] in template order, moved right by `shift`, chains the tab
// stops in that order and gives the first one the focus.
void PlaceControls(TemplateDialog* dialog, const std::vector<Row>& rows, const Units& units,
                   int shift) {
  QWidget* previousStop = nullptr;
  QWidget* firstStop = nullptr;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    QWidget* control = BuildControl(dialog, rows[i]);
    if (!control) continue;
    control->setObjectName(QStringLiteral("id%1").arg(rows[i].id));
    // Static controls (texts, frames, group boxes) never take the mouse from the controls
    // they surround; boxes and lines lie beneath them.
    const std::string& kind = rows[i].kind;
    if (kind != "button" && kind != "edit" && kind != "check" && kind != "radio") {
      control->setAttribute(Qt::WA_TransparentForMouseEvents);
      if (kind != "label" && kind != "icon") control->lower();
    }
    control->setGeometry(ControlRect(rows[i], units).translated(shift, 0));
    if (control->focusPolicy() & Qt::TabFocus) {
      if (previousStop) QWidget::setTabOrder(previousStop, control);
      else firstStop = control;
      previousStop = control;
    }
  }
  dialog->LoadFields();
  if (firstStop) firstStop->setFocus();
}

// Centred on the screen when the template says so, else at its place over the owner.
void PlaceDialog(QDialog& dialog, const Row& head, const Units& units, QWidget* parent) {
  if (head.flags.Has("center")) {
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      QRect frame(QPoint(0, 0), dialog.size());
      frame.moveCenter(screen->availableGeometry().center());
      dialog.move(frame.topLeft());
    }
  } else {
    const QPoint origin(units.X(head.x), units.Y(head.y));
    dialog.move(parent ? parent->mapToGlobal(origin) : origin);
  }
}

}  // namespace

std::unique_ptr<QDialog> BuildDialogFromText(std::string_view name, std::string_view templateText,
                                             std::span<const TransferField> fields,
                                             QWidget* parent) {
  const std::vector<Row> rows = ReadRows(templateText);
  if (rows.empty() || rows.front().kind != "dialog") return nullptr;
  const Row& head = rows.front();

  auto dialog = std::make_unique<TemplateDialog>(parent, fields);
  dialog->setObjectName(ToQString(name));
  dialog->setWindowTitle(ToQString(head.text));
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const QFont font = DialogFont(head.flags);
  dialog->setFont(font);
  const Units units = FittingUnits(rows, font, fields);
  // Where the template's width would make the window manager cut the caption, the dialog
  // is widened to fit it, and its controls stay centred in it.
  const int templateWidth = units.X(head.w);
  const int width = std::max(templateWidth, CaptionFitWidth(dialog->windowTitle()));
  PlaceControls(dialog.get(), rows, units, (width - templateWidth) / 2);
  dialog->setFixedSize(width, units.Y(head.h));
  PlaceDialog(*dialog, head, units, parent);
  return dialog;
}

std::unique_ptr<QDialog> BuildDialog(std::string_view templateName,
                                     std::span<const TransferField> fields, QWidget* parent) {
  const std::optional<std::string> text =
      LoadResource("dialogs/" + std::string(templateName) + ".tsv");
  if (!text) return nullptr;
  return BuildDialogFromText(templateName, *text, fields, parent);
}

int RunBuiltDialog(std::unique_ptr<QDialog> dialog) {
  if (!dialog) return IDCANCEL;
  const int result = dialog->exec();
  return result == 1 ? 1 : IDCANCEL;
}
